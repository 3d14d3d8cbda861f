#pragma once
// Modal dialogs answered by a test as they open: message boxes and file dialogs.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

// Answers the modal dialogs as they open, one step each, in order.
class ModalScript {
  public:
    using Step = std::function<void(QWidget*)>;
    explicit ModalScript(std::vector<Step> steps) : steps_(std::move(steps)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(5);
    }
    bool Done() const { return steps_.empty(); }

  private:
    void Poll() {
        QWidget* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal || !modal->isVisible()) {
            last_ = nullptr;
            return;
        }
        if (modal == last_ || steps_.empty())
            return;
        last_ = modal;
        const Step step = steps_.front();
        steps_.erase(steps_.begin());
        step(modal);
    }
    std::vector<Step> steps_;
    QPointer<QWidget> last_;
    QTimer timer_;
};

// A message box step: records the text and clicks the button.
inline ModalScript::Step Answer(QMessageBox::StandardButton button, QString* text = nullptr) {
    return [button, text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << "expected a message box";
        if (text)
            *text = box->text();
        box->button(button)->click();
    };
}

// A file dialog step: chooses the file (and the name filter, when given).
inline ModalScript::Step Choose(const QString& path, int filter = -1, bool readOnly = false) {
    return [=](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << "expected a file dialog";
        if (filter >= 0)
            dialog->selectNameFilter(dialog->nameFilters().at(filter));
        if (auto* box = dialog->findChild<QCheckBox*>("ReadOnlyBox"))
            box->setChecked(readOnly);
        dialog->selectFile(path);
        // The whole path, also where its folder is gone.
        if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit"))
            name->setText(path);
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted); // without its own checks
    };
}
