#pragma once
// A print job for a real printer. Qt's CUPS engine sends the job when the painter ends and drops
// the scheduler's answer, so a queue that refuses jobs would count as printed. Here the pages are
// drawn into a temporary PDF, which is then handed to the CUPS scheduler with libcups; its answer
// is what the job reports.
#include <QString>
#include <memory>

class QPrinter;

class PrintJob {
  public:
    enum class Status {
        Accepted,    // the scheduler took the job
        Unreachable, // the print service does not answer
        NoPrinter,   // no printer is set up, or the named one does not exist
        Refused,     // the scheduler answered with an error (for example a queue that rejects jobs)
        NotDrawn,    // the pages could not be written into the temporary PDF
    };
    struct Result {
        Status status = Status::NotDrawn;
        QString reason; // why it failed, in German; empty when accepted
        bool ok() const { return status == Status::Accepted; }
        QString Message() const { return FailureMessage(reason); }
    };
    // "Der Ausdruck ist fehlgeschlagen: <reason>"
    static QString FailureMessage(const QString& reason);

    // title: the job's name in the queue; queue: a CUPS queue name, empty for the default
    // destination (the first printer when none is the default).
    explicit PrintJob(QString title, QString queue = {});
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Finds the queue, so that nothing is drawn for a job that cannot be sent.
    Result Open();
    // After Open: the printer to draw on, a PDF in a temporary folder at high resolution with the
    // queue's default page size (A4 when it names none).
    QPrinter& Printer();
    // The queue Open found.
    const QString& Queue() const;
    // Copies the printer makes of the document (1 unless set).
    void SetCopies(int copies);
    // Sends what was drawn on Printer() (its painter must have ended) to the queue.
    Result Submit();
    // The scheduler's number of the job once accepted.
    int JobId() const;
    // What a caller reports when its drawing on Printer() failed.
    static Result NotDrawn();

  private:
    struct Data;
    std::unique_ptr<Data> d_;
};
