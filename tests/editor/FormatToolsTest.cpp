// The menu "Formate" and the panel "Richtext-Formate" on a window of their own.
#include "editor/FormatTools.h"
#include "editor/FormatTemplateModel.h"
#include "editor/RichEdit.h"
#include "editor/TemplateFile.h"
#include "editor/TemplatePanel.h"

#include "CodePage.h"
#include "NamedTemplate.h"
#include "TemporaryFiles.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

// setCentralWidget reparents editor_ to window_, which then deletes it; editor_ and window_ are
// declared before tools_ because tools_ is built from both.
class FormatToolsTest : public ::testing::Test, protected TemporaryFiles {
  protected:
    void SetUp() override {
        window_.setCentralWidget(editor_);
        window_.resize(800, 600);
        // FillMenu puts the three items the first test checks into menu_.
        tools_.FillMenu(&menu_);
    }
    void Select(int start, int end) {
        QTextCursor cursor(editor_->document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        editor_->setTextCursor(cursor);
    }
    // A cursor's charFormat is that of the character before it, so the cursor goes to position + 1
    // to read character `position`.
    QTextCharFormat At(int position) {
        QTextCursor cursor(editor_->document());
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }

    QMainWindow window_;
    RichEdit* editor_ = new RichEdit;
    FormatTools tools_{editor_, &window_};
    QMenu menu_;
};

TEST_F(FormatToolsTest, MenuItemsAndThePanelDockedAtTheBottomHidden) {
    const QList<QAction*> items = menu_.actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), "&Schrift...");
    EXPECT_FALSE(items[0]->isCheckable());
    EXPECT_EQ(items[1]->text(), "Farben anzeigen");
    EXPECT_TRUE(items[1]->isCheckable());
    EXPECT_EQ(items[2]->text(), "Formate einlesen");
    EXPECT_TRUE(items[2]->isCheckable());

    // The window is shown first, since a hidden window's dock reports invisible whatever its
    // action does.
    window_.show();
    TemplatePanel* panel = tools_.Panel();
    EXPECT_EQ(panel->objectName(), "Panel_format");
    EXPECT_EQ(panel->windowTitle(), "Richtext-Formate");
    EXPECT_EQ(window_.dockWidgetArea(panel), Qt::BottomDockWidgetArea);
    EXPECT_FALSE(panel->isVisible());
    tools_.PanelAction()->trigger();
    EXPECT_TRUE(panel->isVisible());
    // After floating and docking again, the panel is expected back in the bottom area.
    panel->setFloating(true); // dragged off and docked again
    EXPECT_TRUE(panel->isFloating());
    panel->setFloating(false);
    EXPECT_EQ(window_.dockWidgetArea(panel), Qt::BottomDockWidgetArea);
    tools_.PanelAction()->trigger();
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(FormatToolsTest, GridShowsTheFieldsInOrderWithColourSwatches) {
    tools_.Model()->Replace({NamedTemplate("Rot", 0x0000FF), NamedTemplate("Leer", -1)});
    window_.show();
    tools_.PanelAction()->trigger();
    QTableView* grid = tools_.Panel()->Grid();
    const char* order[] = {"Name",      "Schrift",   "Size",      "Color",   "Bold", "Italic",
                           "Underline", "Strikeout", "Protected", "Charset", "Hide", "Tag"};
    // Header texts follow the field order of FormatTemplates.
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(tools_.Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
                  order[c]);
    const QFontMetrics metrics = grid->fontMetrics();
    // Tag is the widest column, then Schrift, then Name, and Name is exactly ColumnWidth(0,
    // metrics).
    EXPECT_GT(grid->columnWidth(FormatTemplates::Tag), grid->columnWidth(FormatTemplates::Schrift));
    EXPECT_GT(grid->columnWidth(FormatTemplates::Schrift),
              grid->columnWidth(FormatTemplates::Name));
    EXPECT_EQ(grid->columnWidth(FormatTemplates::Name), TemplatePanel::ColumnWidth(0, metrics));

    // The Color cell is filled with the colour, not drawn as a number.
    const QImage image = grid->viewport()->grab().toImage();
    const QRect red = grid->visualRect(tools_.Model()->index(0, FormatTemplates::Color));
    const QRect none = grid->visualRect(tools_.Model()->index(1, FormatTemplates::Color));
    EXPECT_EQ(image.pixelColor(red.center()), QColor(255, 0, 0));
    EXPECT_NE(image.pixelColor(none.center()), QColor(255, 0, 0));
    EXPECT_EQ(
        tools_.Model()->data(tools_.Model()->index(0, FormatTemplates::Color), Qt::DisplayRole),
        "255");
}

TEST_F(FormatToolsTest, NavigatorEditsPostsAndRefusesARecordWithoutName) {
    tools_.Model()->Replace({NamedTemplate("Eins"), NamedTemplate("Zwei")});
    TemplatePanel* panel = tools_.Panel();
    // The delete confirmation always answers yes, so Delete runs without a dialog.
    panel->SetConfirmDelete([] { return true; });
    FormatTemplateModel* model = tools_.Model();
    // On the first record Prior is off, and Post is off while nothing is edited.
    EXPECT_FALSE(panel->NavigatorAction(TemplatePanel::Prior)->isEnabled());
    EXPECT_FALSE(panel->NavigatorAction(TemplatePanel::Post)->isEnabled());
    panel->NavigatorAction(TemplatePanel::Last)->trigger();
    EXPECT_EQ(tools_.Table().Current(), 1);
    EXPECT_FALSE(panel->NavigatorAction(TemplatePanel::Next)->isEnabled());

    // A cell edited in the grid: the record is in edit mode until posted.
    ASSERT_TRUE(model->setData(model->index(1, FormatTemplates::Size), "12", Qt::EditRole));
    // "zwoelf" is refused; the buffered 12 stays, as the posted size shows.
    EXPECT_FALSE(model->setData(model->index(1, FormatTemplates::Size), "zwoelf", Qt::EditRole));
    // The Bold column is edited through its check state, not through text.
    ASSERT_TRUE(
        model->setData(model->index(1, FormatTemplates::Bold), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(panel->NavigatorAction(TemplatePanel::Post)->isEnabled());
    panel->NavigatorAction(TemplatePanel::Post)->trigger();
    EXPECT_EQ(tools_.Table().Records()[1].size, 12);
    EXPECT_EQ(tools_.Table().Records()[1].bold, true);

    panel->NavigatorAction(TemplatePanel::Insert)->trigger();
    EXPECT_EQ(tools_.Table().Count(), 3);
    // First has to post the unnamed inserted record first; the post is refused, so both the table
    // and the grid stay on row 1.
    panel->NavigatorAction(TemplatePanel::First)->trigger(); // no name: the post is refused
    EXPECT_EQ(tools_.Table().Current(), 1);
    EXPECT_EQ(panel->Grid()->currentIndex().row(), 1);
    panel->NavigatorAction(TemplatePanel::Cancel)->trigger();
    EXPECT_EQ(tools_.Table().Count(), 2);
    // Delete removes the current record, and the model's row count follows the table.
    panel->NavigatorAction(TemplatePanel::Delete)->trigger();
    EXPECT_EQ(tools_.Table().Count(), 1);
    EXPECT_EQ(model->rowCount(), 1);
}

TEST_F(FormatToolsTest, EinlesenAndZuweisenWorkOnTheSelection) {
    editor_->setPlainText("Ein Satz");
    Select(0, 3);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontPointSize(18);
    editor_->textCursor().mergeCharFormat(bold);

    // With the table empty, reading the selection's format makes a new record; it stays in edit
    // and cannot be posted until it has a name.
    tools_.Panel()->ReadButton()->click(); // an empty table gets a new record
    ASSERT_EQ(tools_.Table().Count(), 1);
    const FormatTemplate& read = tools_.Table().Record(0);
    EXPECT_EQ(read.bold, true);
    EXPECT_EQ(read.size, 18);
    EXPECT_EQ(read.hide, false);
    EXPECT_FALSE(tools_.Model()->Post()) << "a name is still needed";
    tools_.Table().SetFieldText(FormatTemplates::Name, "Fett");
    EXPECT_TRUE(tools_.Model()->Post());

    Select(4, 8);
    tools_.Panel()->ApplyButton()->click();
    // Any weight from DemiBold up is accepted; applying keeps the selection where it was.
    EXPECT_GE(At(5).fontWeight(), QFont::DemiBold);
    EXPECT_EQ(At(5).fontPointSize(), 18);
    EXPECT_EQ(editor_->textCursor().selectionStart(), 4);

    // With nothing selected the template decides what is typed next.
    editor_->document()->setPlainText("ab");
    // With an empty selection the template sets the typing format: the typed "c" gets 18 pt, and
    // the "b" before it does not.
    Select(2, 2);
    tools_.ApplyTemplate();
    QTest::keyClicks(editor_, "c");
    EXPECT_EQ(editor_->toPlainText(), "abc");
    EXPECT_EQ(At(2).fontPointSize(), 18);
    EXPECT_NE(At(1).fontPointSize(), 18);
}

TEST_F(FormatToolsTest, TemplatesLoadAndSaveThroughTheirFile) {
    const std::string file = Path("intern/formatvorlage.xml");
    // A missing file leaves the table empty.
    tools_.LoadTemplates(file); // missing: the table stays empty
    EXPECT_EQ(tools_.Table().Count(), 0);
    tools_.Model()->Replace({NamedTemplate("Eins")});
    // This leaves an edit pending; SaveTemplates is expected to post it and drop the unnamed
    // inserted record, so the file holds only `expected`.
    tools_.Table().SetFieldText(FormatTemplates::Tag, "offen"); // pending edit is posted
    tools_.Model()->Insert();                                   // unnamed: dropped
    tools_.SaveTemplates(file);
    FormatTemplate expected = NamedTemplate("Eins");
    expected.tag = "offen";
    EXPECT_EQ(TemplateFile::Load(file), std::vector<FormatTemplate>{expected});

    tools_.Model()->Replace({});
    tools_.LoadTemplates(file);
    EXPECT_EQ(tools_.Table().Records(), std::vector<FormatTemplate>{expected});

    // A damaged file gives what is sound and keeps its bytes beside it.
    const std::string good = TemplateFile::ToXml({NamedTemplate("A"), NamedTemplate("B")});
    // Cut just before the "B" record; loading gives "A", and the original bytes are copied to
    // "kaputt.xml.defekt".
    const QByteArray damaged = QByteArray::fromStdString(good.substr(0, good.find("\"B\"")));
    Write("kaputt.xml", damaged);
    tools_.LoadTemplates(Path("kaputt.xml"));
    EXPECT_EQ(tools_.Table().Records(), std::vector<FormatTemplate>{NamedTemplate("A")});
    QFile kept(dir_.filePath("kaputt.xml.defekt"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damaged);
}

TEST_F(FormatToolsTest, FarbenAnzeigenColoursAndRemovesWithTheWordFile) {
    editor_->setPlainText("Der Ball rollt");
    tools_.Model()->Replace({NamedTemplate("Fblack", 0), NamedTemplate("Rot", 0x0000FF)});
    tools_.SetWordColourFile(Path("fehlt.txt"));
    // With the word file missing, nothing is coloured and no foreground brush is set.
    tools_.ColoursAction()->trigger(); // missing file: nothing, no message
    EXPECT_EQ(At(5).foreground().style(), Qt::NoBrush);

    Write("wortfarben.txt", "Ball=Rot\r\n");
    tools_.SetWordColourFile(Path("wortfarben.txt"));
    // The first trigger left the action checked, so this one unchecks it and recolours "Ball" with
    // the "Fblack" colour, black.
    tools_.ColoursAction()->trigger(); // now unchecked: removes with "Fblack"
    EXPECT_EQ(At(5).foreground().color(), QColor(0, 0, 0));
    // Checked again, "Ball" takes the "Rot" colour, 0x0000FF shown as pure red.
    tools_.ColoursAction()->trigger();
    EXPECT_TRUE(tools_.ColoursAction()->isChecked());
    EXPECT_EQ(At(5).foreground().color(), QColor(255, 0, 0));
}

TEST_F(FormatToolsTest, SchriftAppliesToTheSelectionOrToTheDefaultFont) {
    editor_->setPlainText("Alpha Beta");
    QFont offered;
    // The chooser records the font it is offered and returns Liberation Serif, 20 pt, italic.
    tools_.SetFontChooser([&](const QFont& preset) -> std::optional<QFont> {
        offered = preset;
        QFont chosen("Liberation Serif", 20);
        chosen.setItalic(true);
        return chosen;
    });
    // "Alpha" is made bold, so the offered font must be bold; only "Alpha" gets italic and 20 pt,
    // and "Beta" stays as it was.
    Select(0, 5);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    editor_->textCursor().mergeCharFormat(bold);
    tools_.FontAction()->trigger();
    EXPECT_TRUE(offered.bold()) << "preset with the selection's attributes";
    EXPECT_TRUE(At(2).fontItalic());
    EXPECT_EQ(At(2).fontPointSize(), 20);
    EXPECT_FALSE(At(7).fontItalic());

    // With nothing selected, the chosen font becomes the document's default font.
    Select(7, 7);
    tools_.FontAction()->trigger();
    EXPECT_EQ(editor_->document()->defaultFont().family(), "Liberation Serif");
    EXPECT_EQ(editor_->document()->defaultFont().pointSize(), 20);

    // A cancelled chooser applies nothing, so "Beta" gets no point size.
    tools_.SetFontChooser([](const QFont&) { return std::nullopt; }); // cancelled
    Select(6, 10);
    tools_.FontAction()->trigger();
    EXPECT_FALSE(At(7).hasProperty(QTextFormat::FontPointSize));
}

} // namespace
