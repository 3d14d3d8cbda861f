#pragma once
// The page canvas on a QPrinter: page size in the printer's dots, fonts by name and point size.
#include "PageCanvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

class QPrinter;

class PainterCanvas : public PageCanvas {
  public:
    // Begins painting on the printer (starts the job); Active() tells whether that worked.
    explicit PainterCanvas(QPrinter& printer);
    ~PainterCanvas() override;
    PainterCanvas(const PainterCanvas&) = delete;
    PainterCanvas& operator=(const PainterCanvas&) = delete;

    bool Active() const { return painter_.isActive(); }
    // Ends the job; false when the printer reported an error.
    bool End();

    int PageWidth() const override;
    int PageHeight() const override;
    void SetFont(const PrintFont& font) override;
    const PrintFont& Font() const override { return font_; }
    int TextWidth(std::string_view text) const override;
    int TextHeight(std::string_view text) const override;
    bool DrawText(int x, int y, std::string_view text) override;
    bool DrawLine(int x1, int y1, int x2, int y2, int penWidth) override;
    bool DrawCheckMark(int x, int y) override;
    bool NewPage() override;

    // The family that stands in for a font name here ("DADUDEZ" has no font of its own).
    static QString FamilyFor(const std::string& name);

  private:
    QPrinter& printer_;
    QPainter painter_;
    PrintFont font_;
    QFontMetrics metrics_; // of the painter's font on the printer
};
