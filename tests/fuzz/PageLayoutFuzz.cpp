// libFuzzer target: the page layout of any printer file on a canvas with simple metrics (each
// character as wide as a tenth of the point size, lines twice the point size high).
#include "printing/PageLayout.h"
#include "printing/PrintText.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class MetricsCanvas : public PageCanvas {
  public:
    int PageWidth() const override { return 2480; }
    int PageHeight() const override { return 3508; }
    void SetFont(const PrintFont& f) override {
        font_ = f.size > 0 && f.size <= 1000 && !f.name.empty() ? f : PrintFont{};
    }
    const PrintFont& Font() const override { return font_; }
    int TextWidth(std::string_view t) const override {
        return static_cast<int>(t.size()) * (font_.size + 9) / 4;
    }
    int TextHeight(std::string_view) const override { return 2 * font_.size + 7; }
    bool DrawText(int x, int y, std::string_view) override { return Check(x, y); }
    bool DrawLine(int x1, int y1, int x2, int y2, int) override {
        return Check(x1, y1) && Check(x2, y2);
    }
    bool DrawCheckMark(int x, int y) override { return Check(x, y); }
    bool NewPage() override {
        ++pages;
        return true;
    }
    long pages = 1;

  private:
    // Every line starts within the body (a check mark or dash line a little lower), never
    // above the top margin; long right-aligned text may reach left of the page.
    bool Check(int x, int y) const {
        if (y < PageHeight() / 20 || y > PageHeight() - PageHeight() / 20 + 10 || x < -1000000)
            __builtin_trap();
        return true;
    }
    PrintFont font_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto segments = SplitPrinterCodes(PrintTextLines(bytes, size > 0 && data[0] & 1));
    MetricsCanvas canvas;
    if (!LayOutPages(segments, canvas))
        __builtin_trap();
    if (canvas.pages > static_cast<long>(segments.size()) + 1)
        __builtin_trap(); // a page needs a segment to start it
    return 0;
}
