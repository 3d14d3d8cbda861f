/*
 * A dialog for choosing a list file and the line to start from. Prepare must run before the dialog
 * is shown: it splits the root into baseFolder_ and subFolder_ and loads the recent list. Each
 * show that is not spontaneous then refills the tree, the recent combo and the initial selection.
 * Choosing a tree node fills the file list, and selecting a file loads its lines into the line
 * list and moves it to the top of the combo. Ok records startLine_, tag_ (line plus 1) and
 * selectedFiles_ and adds a history entry. done clears tag_ unless accepted and saves the three
 * list fonts. treeChangeAttached_ and fileChangeAttached_ switch the tree and file handlers off
 * while selections are set by code.
 */
#include "TF_Startwort.h"

#include "ChooserRules.h"
#include "FileList.h"
#include "FolderTree.h"
#include "LineList.h"
#include "LineListPrint.h"
#include "RecentEntryDelegate.h"
#include "animation/FilmFrames.h"
#include "animation/Tfilm.h"
#include "common/ClassFolder.h"
#include "common/CodePage.h"
#include "common/DataPlaces.h"
#include "common/FileLayer.h"
#include "common/ProgramPaths.h"
#include "common/TextList.h"
#include "printing/PrintJob.h"
#include "screen/DictationEditor.h"
#include "screen/ScreenState.h"
#include "speech/TWAV.h"
#include "speech/TextSoundName.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A relative path: it is read through ReadablePath and written through WritablePath.
const char* const FontFileName = "bgi7\\auswahlfonts.txt";

QFont Arial(int pixels) {
    QFont font("Arial");
    font.setPixelSize(pixels);
    return font;
}

// A system path (relative to the program folder or absolute) on disk.
QString Native(const std::string& path) {
    // QDir::cleanPath drops a trailing separator, so it is added back as "/"; SelectFile takes a
    // path ending in "/" as a folder.
    const bool folder = !path.empty() && (path.back() == '\\' || path.back() == '/');
    QString native = QDir::cleanPath(NativePath(ResolveProgramPath(path)));
    return folder ? native + "/" : native;
}

QColor TextColour(const QWidget* w) {
    return w->palette().color(QPalette::Text);
}

void SetTextColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, colour);
    w->setPalette(p);
}

void SetBase(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
}

} // namespace

TF_Startwort::TF_Startwort(QWidget* owner)
    : QDialog(owner), sounds_(std::make_unique<TWAV>()), film1_(std::make_unique<Tfilm>()) {
    setWindowTitle(QString::fromUtf8("Liste und Startwort auswählen"));
    film1_->maske = "*.*";
    film1_->setWidth(StripWidth);
    film1_->setHeight(StripHeight);
    film1_->setTransparent(false);
    BuildWindow();
    BuildActions();
    ApplyFonts();
}

TF_Startwort::~TF_Startwort() {
    film1_->Stop(); // before the widgets an animation could be drawing on go
}

void TF_Startwort::BuildWindow() {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QString::fromUtf8("Zuletzt geübt:"), this);
    label->setFont(Arial(19));
    recent_ = new QComboBox(this);
    recent_->setFont(Arial(19));
    // The delegate is parented to the combo box.
    recent_->setItemDelegate(new RecentEntryDelegate(recent_));
    recent_->setMinimumWidth(400);
    okButton_ = new QPushButton("OK", this);
    editorButton_ = new QPushButton("Editor", this);
    cancelButton_ = new QPushButton("Abbrechen", this);
    for (QPushButton* b : {okButton_, editorButton_, cancelButton_}) {
        QFont f = Arial(19);
        f.setBold(b == okButton_);
        b->setFont(f);
        b->setMinimumSize(150, 44);
    }
    top->addWidget(label);
    top->addWidget(recent_, 1);
    top->addSpacing(20);
    top->addWidget(okButton_);
    top->addWidget(editorButton_);
    layout->addLayout(top);

    tree_ = new FolderTree(this);
    SetBase(tree_, QColor(255, 255, 225));
    tree_->setIconSize(QSize(24, 24));
    files_ = new FileList(this);
    files_->SetAcceptedExtensions(acceptedExtensions_);
    lines_ = new LineList(*sounds_, this);
    SetBase(lines_, QColor(235, 235, 235));
    auto* left = new QSplitter(Qt::Vertical, this);
    left->addWidget(tree_);
    left->addWidget(files_);
    auto* main = new QSplitter(Qt::Horizontal, this);
    main->addWidget(left);
    main->addWidget(lines_);
    main->setStretchFactor(0, 1);
    main->setStretchFactor(1, 3);
    layout->addWidget(main, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cancelButton_);
    layout->addLayout(bottom);

    // The filter catches key presses in these three widgets; see eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(tree_), static_cast<QWidget*>(files_),
                       static_cast<QWidget*>(lines_)})
        w->installEventFilter(this);
    setTabOrder(recent_, okButton_);
    setTabOrder(okButton_, editorButton_);
    setTabOrder(editorButton_, tree_);
    setTabOrder(tree_, files_);
    setTabOrder(files_, lines_);
    setTabOrder(lines_, cancelButton_);

    // The lambda uses only the new current item, not the previous one.
    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { FolderChanged(item); });
    connect(files_, &QTreeWidget::itemSelectionChanged, this, [this] { FileSelectionChanged(); });
    connect(files_, &QTreeWidget::itemDoubleClicked, this, [this] { FileListDoubleClicked(); });
    connect(lines_, &QAbstractItemView::doubleClicked, this, [this] { Ok(); });
    // activated fires only on a user choice, so the setCurrentIndex calls in LoadLineList and
    // FormShow do not reach RecentSelected.
    connect(recent_, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { RecentSelected(index); });
}

void TF_Startwort::BuildActions() {
    okAction_ = new QAction("OK", this);
    cancelAction_ = new QAction("Abbrechen", this);
    editorAction_ = new QAction("Editor", this);
    printAction_ = new QAction("Drucken", this);
    copyAction_ = new QAction("Kopieren", this);
    hearAction_ = new QAction(QString::fromUtf8("Hören"), this);
    hearAction_->setShortcut(Qt::Key_F4);
    // With WidgetShortcut, F4 works only while the line list, which holds this action, has focus.
    hearAction_->setShortcutContext(Qt::WidgetShortcut);
    connect(okAction_, &QAction::triggered, this, [this] { Ok(); });
    connect(cancelAction_, &QAction::triggered, this, [this] { Cancel(); });
    connect(editorAction_, &QAction::triggered, this, [this] { OpenEditor(); });
    connect(printAction_, &QAction::triggered, this, [this] { Print(); });
    connect(copyAction_, &QAction::triggered, this, [this] { Copy(); });
    connect(hearAction_, &QAction::triggered, this, [this] { Hear(); });
    // The buttons trigger the actions, so a button and its action run the same handler.
    connect(okButton_, &QPushButton::clicked, okAction_, &QAction::trigger);
    connect(cancelButton_, &QPushButton::clicked, cancelAction_, &QAction::trigger);
    connect(editorButton_, &QPushButton::clicked, editorAction_, &QAction::trigger);

    for (QWidget* list : {static_cast<QWidget*>(tree_), static_cast<QWidget*>(files_),
                          static_cast<QWidget*>(lines_)}) {
        // Each list gets its own "Schriftart" action in its context menu, which changes only that
        // list's font.
        auto* font = new QAction("Schriftart", list);
        connect(font, &QAction::triggered, this, [this, list] { ChooseFont(list); });
        list->setContextMenuPolicy(Qt::ActionsContextMenu);
        list->addAction(font);
    }
    lines_->addAction(printAction_);
    lines_->addAction(copyAction_);
    lines_->addAction(hearAction_);
    // setStringList resets the model, so this runs on every SetLines and Clear; "Hören" also needs
    // shownFile_ to be set already.
    auto update = [this] {
        const bool any = lines_->Count() > 0;
        printAction_->setEnabled(any);
        copyAction_->setEnabled(any);
        hearAction_->setEnabled(any && !shownFile_.isEmpty());
    };
    connect(lines_->model(), &QAbstractItemModel::modelReset, this, update);
    update();
}

void TF_Startwort::ApplyFonts() {
    // Larger than the old 16 pixels: the window is maximised on today's screens, for children.
    tree_->setFont(Arial(20));
    SetTextColour(tree_, QColor(0, 0, 128));
    files_->setFont(Arial(20));
    lines_->setFont(Arial(24));
    // Each of the three loaded entries that is present replaces the default font and text colour
    // of tree, file list and line list, in that order.
    const auto loaded = LoadChooserFonts(ReadablePath(FontFileName));
    QWidget* lists[3] = {tree_, files_, lines_};
    for (int i = 0; i < 3; ++i)
        if (loaded[static_cast<size_t>(i)]) {
            lists[i]->setFont(loaded[static_cast<size_t>(i)]->font);
            SetTextColour(lists[i], loaded[static_cast<size_t>(i)]->color);
        }
    // Runs after all fonts are set, because the item height depends on the line list's final font.
    lines_->UpdateItemHeight();
}

std::string TF_Startwort::FontFile() const {
    return WritablePath(FontFileName);
}

void TF_Startwort::Prepare(const std::string& root, const std::string& secondRoot,
                           const std::string& recentListFile) {
    // Example: "texte\listen\" loses its trailing backslashes, the cut is at 5, baseFolder_
    // becomes "texte\" and subFolder_ "listen\". Without any backslash, baseFolder_ is empty and
    // subFolder_ is the whole name plus "\".
    std::string path = Backslashed(root);
    while (!path.empty() && path.back() == '\\')
        path.pop_back();
    const auto cut = path.find_last_of('\\');
    baseFolder_ = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
    subFolder_ = path.substr(cut == std::string::npos ? 0 : cut + 1) + "\\";
    // A backslash is appended to secondRoot without stripping any trailing ones first.
    secondRoot_ = secondRoot.empty() ? std::string() : Backslashed(secondRoot) + "\\";
    if (!recentListFile.empty())
        LoadRecentList(recentListFile);
    // Clears the files left from an earlier run.
    selectedFiles_.clear();
}

std::vector<FolderTree::MoreRoot> TF_Startwort::MoreRoots() const {
    std::vector<FolderTree::MoreRoot> more;
    const std::string root = baseFolder_ + subFolder_;
    // The label name is subFolder_ without its trailing backslash.
    const QString name = FromWindows1252(subFolder_.substr(0, subFolder_.size() - 1));
    // The user's own copy is offered only when the program folder is not writable and the copy
    // exists.
    if (!ProgramFolderWritable()) {
        const std::string own = WritablePath(root);
        if (FolderExists(own))
            more.push_back({NativePath(own), name + " (eigene)"});
    }
    const ShareState share = ClassFolderState();
    if (share != ShareState::Unset) {
        const std::string shared = ClassFolder() + root;
        const bool reachable = share != ShareState::Missing;
        // An unreachable class folder is still listed, with an empty folder and reachable false; a
        // reachable one is listed only if its folder exists.
        if (!reachable || FolderExists(shared))
            more.push_back({reachable ? NativePath(shared) : QString(),
                            "Klasse: " + name + FromWindows1252(ShareStateNote(share)), reachable});
    }
    return more;
}

void TF_Startwort::LoadRecentList(const std::string& path) {
    recentListFile_ = path;
    recentEntries_ = LoadTextList(path);
}

QString TF_Startwort::BaseNative() const {
    return QDir::cleanPath(NativePath(ResolveProgramPath(baseFolder_)));
}

void TF_Startwort::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from outside the program; only a show() from code refills the
    // dialog.
    if (!event->spontaneous())
        FormShow();
}

void TF_Startwort::FormShow() {
    shownFile_.clear();
    // Resetting these means that closing without OK leaves no start line.
    startLine_ = -1;
    tag_ = 0;
    lines_->UpdateItemHeight();
    tree_->FillFolderTree(Native(baseFolder_ + subFolder_),
                          secondRoot_.empty() ? QString() : Native(secondRoot_), MoreRoots());
    lines_->Clear();
    lines_->Coverage().SetSoundName({});
    recent_->clear();
    // Walks backwards so that erasing does not shift the indices still to be checked; entries
    // whose file is missing under baseFolder_ are dropped from recentEntries_ itself.
    for (size_t i = recentEntries_.size(); i-- > 0;) {
        const std::string name = RecentEntryName(recentEntries_[i]);
        if (name.empty() || !FileExistsSafe(ResolveProgramPath(baseFolder_ + name)))
            recentEntries_.erase(recentEntries_.begin() + static_cast<long>(i));
    }
    for (const auto& entry : recentEntries_)
        recent_->addItem(FromWindows1252(RecentEntryName(entry)));
    recent_->setCurrentIndex(recent_->count() ? 0 : -1);
    if (recent_->count() == 0) {
        // Native keeps the trailing "/", so SelectFile opens the folder without picking a file.
        SelectFile(Native(baseFolder_ + subFolder_));
        tree_->setFocus();
        return;
    }
    const std::string newest = baseFolder_ + ToWindows1252(recent_->currentText());
    SelectFile(Native(newest));
    // When the newest file exists, SelectFile has already moved focus to the file list.
    if (!FileExistsSafe(ResolveProgramPath(newest)))
        tree_->setFocus();
}

void TF_Startwort::SelectFile(const QString& path) {
    // While this flag is off, FileSelectionChanged ignores the clearing and the first-entry
    // selection that FolderChanged makes.
    fileChangeAttached_ = false;
    files_->clearSelection();
    const QString folder = path.endsWith('/') ? path.chopped(1) : QFileInfo(path).path();
    QTreeWidgetItem* node = tree_->FindFolder(folder);
    // A folder missing from the tree leaves the file list as it was, with the flag switched back
    // on.
    if (!node) {
        fileChangeAttached_ = true;
        return;
    }
    // setCurrentItem on the item that is already current emits no currentItemChanged, so
    // FolderChanged is called directly to refill the file list.
    if (tree_->currentItem() == node)
        FolderChanged(node);
    else
        tree_->setCurrentItem(node);
    files_->setFocus();
    // Clears the first entry that FolderChanged selected; the flag then goes on so that selecting
    // the wanted file loads its lines.
    files_->clearSelection();
    fileChangeAttached_ = true;
    // When path names no listed file, the list stays without a selection and no lines load.
    if (QTreeWidgetItem* item = files_->FindPath(path)) {
        files_->setCurrentItem(item);
        files_->scrollToItem(item);
    }
}

void TF_Startwort::FolderChanged(QTreeWidgetItem* item) {
    // treeChangeAttached_ is off while FileListDoubleClicked moves the tree to match the file
    // list.
    if (!treeChangeAttached_ || !item)
        return;
    const QString folder = FolderTree::FolderOf(item);
    // Unreachable roots carry an empty folder and are ignored here, like paths that are not
    // folders.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    files_->ShowFolder(folder);
    // Only accepted files are listed, so entry 0 is the first accepted one.
    if (files_->topLevelItemCount() > 0)
        files_->setCurrentItem(files_->topLevelItem(0));
}

void TF_Startwort::FileSelectionChanged() {
    if (!fileChangeAttached_)
        return;
    QTreeWidgetItem* item = files_->currentItem();
    if (!item || !item->isSelected())
        return;
    const QString path = FileList::PathOf(item);
    // Lines load only for a new path that is an existing file with an accepted extension, starting
    // at the line remembered for it in the recent entries.
    if (path != shownFile_ && QFileInfo(path).isFile() &&
        IsAcceptedExtension(ToWindows1252(QFileInfo(path).fileName()), acceptedExtensions_)) {
        // Before the lines arrive: their arrival enables "Hören" for the shown file.
        shownFile_ = path;
        LoadLineList(path, RememberedLine(recentEntries_, RecentName(path)));
    }
    shownFile_ = path;
}

std::string TF_Startwort::RecentName(const QString& path) const {
    // The name is relative to the program folder plus baseFolder_ and uses backslashes, the same
    // form as the combo entries.
    return Backslashed(RelativePath(ProgramFolder() + baseFolder_, SystemPath(path)));
}

std::string TF_Startwort::SoundNameOf(const QString& path) const {
    return TextSoundName(DataFolderOf(SystemPath(path)), SystemPath(path));
}

void TF_Startwort::LoadLineList(const QString& path, int start) {
    // A failed read gives an empty list; at most ListFileLimit lines are read.
    const auto read = ReadTextLines(SystemPath(path), ListFileLimit);
    // Set before the lines arrive, so the first paint of the new lines looks them up under this
    // file's sound name.
    lines_->Coverage().SetSoundName(SoundNameOf(path));
    lines_->SetLines(read ? *read : TextList());
    const QString relative = FromWindows1252(RecentName(path));
    // Case-insensitive duplicates are removed, walking backwards, before the name goes on top.
    for (int i = recent_->count(); i-- > 0;)
        if (recent_->itemText(i).compare(relative, Qt::CaseInsensitive) == 0)
            recent_->removeItem(i);
    recent_->insertItem(0, relative);
    recent_->setCurrentIndex(0);
    if (start >= 0 && start < lines_->Count())
        lines_->Select(start);
    if (lines_->Count() > 0 && lines_->Selected() < 0)
        lines_->Select(0);
}

void TF_Startwort::RecentSelected(int index) {
    if (index < 0)
        return;
    // Combo entries are relative to baseFolder_.
    const std::string path = baseFolder_ + ToWindows1252(recent_->itemText(index));
    if (FileExistsSafe(ResolveProgramPath(path))) {
        SelectFile(Native(path));
        return;
    }
    QMessageBox::information(this, "Datei nicht gefunden",
                             "Datei " + FromWindows1252(ResolveProgramPath(path)) +
                                 " existiert nicht");
}

void TF_Startwort::Ok() {
    int selected = lines_->Selected();
    const int count = lines_->Count();
    if (count == 0) {
        // Ending the run here would leave a child wondering what happened.
        QMessageBox::information(this, "Datei ausw\u00e4hlen",
                                 "Bitte zuerst eine Datei ausw\u00e4hlen.");
        return;
    }
    selected = std::max(selected, 0);
    while (lines_->Entry(selected).find(" #") != std::string::npos && selected < count - 1)
        ++selected;
    lines_->Select(selected);
    // tag_ is the 1-based start line; 0 means the dialog was not accepted.
    tag_ = selected + 1;
    startLine_ = selected;
    selectedFiles_.clear();
    // Every selected file is taken; when none are, the shown file is used.
    for (const QString& path : files_->SelectedPaths())
        selectedFiles_.push_back(SystemPath(path));
    if (selectedFiles_.empty() && !shownFile_.isEmpty())
        selectedFiles_.push_back(SystemPath(shownFile_));
    // The entry takes the form "name=line", with the 1-based line.
    AddHistoryEntry(recentListFile_,
                    ToWindows1252(recent_->currentText()) + "=" + std::to_string(tag_), true, 12,
                    false);
    accept();
}

void TF_Startwort::Cancel() {
    reject();
}

void TF_Startwort::done(int result) {
    // Stopping any player stops the program's one animation, whoever started it.
    film1_->Stop();
    // A reject, including Escape, ends up here and clears tag_.
    if (result != Accepted)
        tag_ = 0;
    const std::array<ChooserFont, 3> fonts = {ChooserFont{tree_->font(), TextColour(tree_)},
                                              ChooserFont{files_->font(), TextColour(files_)},
                                              ChooserFont{lines_->font(), TextColour(lines_)}};
    // The fonts are saved on every close, after creating the folder the font file goes in.
    CreateFolders(ParentFolder(FontFile()));
    SaveChooserFonts(FontFile(), fonts);
    QDialog::done(result);
}

void TF_Startwort::FileListDoubleClicked() {
    QTreeWidgetItem* item = files_->currentItem();
    if (item && item->isSelected() &&
        IsAcceptedExtension(ToWindows1252(item->text(0)), acceptedExtensions_)) {
        lines_->Select(0);
        Ok();
        return;
    }
    // Without a selection, the tree is moved to the list's folder with its handler off, so the
    // file list is not refilled.
    if (files_->selectedItems().isEmpty() && files_->topLevelItemCount() > 0) {
        // Keeps the tree in step with the folder the list shows.
        treeChangeAttached_ = false;
        if (QTreeWidgetItem* node = tree_->FindFolder(files_->Folder()))
            tree_->setCurrentItem(node);
        treeChangeAttached_ = true;
    }
}

void TF_Startwort::Hear() {
    const int selected = lines_->Selected();
    // Needs a shown file and a selected line.
    if (shownFile_.isEmpty() || selected < 0)
        return;
    const std::string soundName = SoundNameOf(shownFile_);
    SoundRequest request;
    request.text = EntryText(lines_->Entry(selected));
    request.SetRoots(SoundRoots("sounds/"));
    // Sound folders are searched in this order.
    request.folders = {soundName, "1", soundName, "3", "Zeichen"};
    request.silentChars.assign(1, ' ');
    const std::string joined = sounds_->FindSoundsPlain(request);
    // Plays only when some sound was found.
    if (!joined.empty())
        sounds_->PlayFile(nullptr, joined, false);
}

bool TF_Startwort::PrintTo(QPrinter& printer) const {
    std::vector<QString> entries;
    // Prints the numbered entries exactly as the list holds them.
    for (int i = 0; i < lines_->Count(); ++i)
        entries.push_back(FromWindows1252(lines_->Entry(i)));
    return PrintLineList(printer, recent_->currentText(), entries, lines_->font());
}

void TF_Startwort::OpenEditor() {
    DictationEditor* editor = Screen().Editor;
    if (!editor)
        return;
    editor->ShowFile(SystemPath(shownFile_));
    // The text may have been edited: the selected file's lines are read again.
    shownFile_.clear();
    FileSelectionChanged();
}

void TF_Startwort::Print() {
    PrintJob job(recent_->currentText());
    PrintJob::Result result = job.Open();
    // Submit runs only when drawing worked; any failure, whether opening, drawing or submitting,
    // shows its message.
    if (result.ok())
        result = PrintTo(job.Printer()) ? job.Submit() : PrintJob::NotDrawn();
    if (!result.ok())
        QMessageBox::information(this, "Drucken", result.Message());
}

void TF_Startwort::Copy() {
    // The combo text comes first, then one entry per line.
    QString text = recent_->currentText() + "\n";
    for (int i = 0; i < lines_->Count(); ++i)
        text += FromWindows1252(lines_->Entry(i)) + "\n";
    QGuiApplication::clipboard()->setText(text);
}

void TF_Startwort::ChooseFont(QWidget* list) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, list->font(), this, "Schriftart");
    if (!ok)
        return;
    list->setFont(font);
    // Only the line list needs a new item height and grid after a font change.
    if (list == lines_)
        lines_->UpdateItemHeight();
}

bool TF_Startwort::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Left and Right only move between the tree and the file list.
    if (key == Qt::Key_Left) {
        tree_->setFocus();
        return true;
    }
    if (key == Qt::Key_Right) {
        files_->setFocus();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter in the line list starts at once; in the file list it moves focus to OK first; in
        // the tree it moves focus to the file list.
        if (watched == lines_) {
            Ok();
        } else if (watched == files_) {
            okButton_->setFocus();
            Ok();
        } else {
            files_->setFocus();
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
