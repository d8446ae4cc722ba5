/*
 * Puts a form and a screen preview in front of a CalibrationSession, which holds the look being
 * learnt. Find, Capture and Test each take a fresh picture into `lastScreen`, show it and pass
 * that same picture to the session. After a capture, ShowNextGlyph and NameGlyph take turns, one
 * glyph per Enter, until no unknown glyph is left and the capture can be confirmed. The text in
 * the area field is the one record of where the game area lies. Results and problems alike are
 * reported through Tell.
 */
#include "tools/wizard/WizardWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <iostream>

#include "app/PixelImage.h"
#include "base/ParseNumber.h"
#include "base/Utf8Path.h"
#include "game/ScreenKind.h"
#include "locate/GameScreen.h"

namespace tarnwick {

namespace {

// The screen's preview is this wide; the glyph is shown this many times its size.
constexpr int PreviewWidth = 480;
constexpr int GlyphZoom = 8;

// The screens a person may capture, in the order the list shows them.
constexpr ScreenKind Screens[] = {
    ScreenKind::Board,    ScreenKind::Splash,      ScreenKind::Loading,  ScreenKind::Interlude,
    ScreenKind::OkDialog, ScreenKind::ScoreScreen, ScreenKind::PlayAgain};

// The length is passed along because a string_view need not end in a null character.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// The last captured screen, scaled to fit; a click sets the game area's top-left there.
class ScreenPreview : public QWidget {
  public:
    explicit ScreenPreview(QWidget* parent) : QWidget(parent) {
        // The height follows as 480 * 3 / 4 = 360, the least room the preview accepts; the layout
        // may give it more.
        setMinimumSize(PreviewWidth, PreviewWidth * 3 / 4);
    }

    std::function<void(Point)> onPick;

    // The deep copy gives the preview pixels of its own, so later changes to the caller's buffer
    // cannot reach a repaint. An empty `area` removes the frame.
    void Show(const PixelBuffer& screen, std::optional<Point> area) {
        image = ImageOver(screen).copy();
        marked = area;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::darkGray);
        if (image.isNull()) {
            return;
        }
        // The picture starts at the widget's top-left corner and is not centred, so a click turns
        // into a screen position by one division, with no offset. Space left over stays grey.
        painter.drawImage(QRect(QPoint(0, 0), Scaled()), image);
        if (marked) {
            const double scale = Scale();
            painter.setPen(QPen(Qt::yellow, 2));
            painter.drawRect(QRectF(marked->x * scale, marked->y * scale, GameArea::Width * scale,
                                    GameArea::Height * scale));
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        // Before the first Show there is no picture to point at, and Scale would divide by a width
        // of zero.
        if (image.isNull() || !onPick) {
            return;
        }
        const double scale = Scale();
        // The inverse of the scaling in paintEvent. A 1920x1080 screen in a 480x360 preview has
        // scale 0.25, so a click at 100,50 gives 400,200. One preview pixel then covers four
        // screen pixels each way, so an exact corner may have to be typed or found.
        onPick({static_cast<std::int32_t>(event->position().x() / scale),
                static_cast<std::int32_t>(event->position().y() / scale)});
    }

  private:
    // The smaller ratio makes the whole picture fit without distortion: for 1920x1080 in 480x360
    // the ratios are 0.25 and 0.33, so 0.25 is used. It is worked out anew on each call, so
    // painting and clicks still agree after a resize.
    double Scale() const {
        return std::min(static_cast<double>(width()) / image.width(),
                        static_cast<double>(height()) / image.height());
    }
    QSize Scaled() const { return image.size() * Scale(); }

    QImage image;
    std::optional<Point> marked;
};

// Builds the form, connects it and takes the first picture at once, so `captureScreen` must
// already work when the window is constructed. The widgets belong to the window through Qt's
// parent links.
WizardWindow::WizardWindow(std::function<PixelBuffer()> captureScreen, LearntLook start,
                           const std::filesystem::path& draftFolder)
    : captureScreen(std::move(captureScreen)), session(std::move(start), draftFolder) {
    setWindowTitle("Tarnwick - learn a look");
    preview = new ScreenPreview(this);
    areaEdit = new QLineEdit(this);
    // Object names let a caller look up a control with findChild, so renaming one breaks such a
    // lookup.
    areaEdit->setObjectName("area");
    areaEdit->setPlaceholderText("X,Y of the game area's top-left");
    screenChoice = new QComboBox(this);
    // The entries follow the order of `Screens`, because Capture uses the chosen index to look up
    // the kind in that array.
    for (const ScreenKind screen : Screens) {
        screenChoice->addItem(Text(ScreenKindName(screen)));
    }
    alternateLayout = new QCheckBox("A&lternate layout", this);
    alternateLayout->setObjectName("alternate");
    undoShown = new QCheckBox("&Undo shown", this);
    undoShown->setObjectName("undo");
    stockButtonShown = new QCheckBox("Stoc&k button shown", this);
    stockButtonShown->setObjectName("stockButton");
    scoreEdit = new QLineEdit(this);
    scoreEdit->setPlaceholderText("the score the screen shows");
    glyph = new QLabel(this);
    // Room for a glyph of 24 by 20 pixels after zooming, 192 by 160, so the form keeps its shape
    // while the label is empty.
    glyph->setMinimumSize(24 * GlyphZoom, 20 * GlyphZoom);
    glyph->setAlignment(Qt::AlignCenter);
    nameEdit = new QLineEdit(this);
    nameEdit->setObjectName("name");
    nameEdit->setPlaceholderText("r7, b11, rs, bs, w, t, d; n: not a card");
    missing = new QListWidget(this);
    folderEdit = new QLineEdit(this);
    folderEdit->setObjectName("folder");
    folderEdit->setPlaceholderText("the folder to save the look to");
    status = new QLabel(this);
    status->setWordWrap(true);

    auto* form = new QFormLayout;
    auto* areaLabel = new QLabel("&Area:", this);
    // A label cannot take the focus itself; its accelerator works by passing the focus to its
    // buddy.
    areaLabel->setBuddy(areaEdit);
    auto* findButton = new QPushButton("&Find", this);
    findButton->setObjectName("find");
    auto* areaRow = new QHBoxLayout;
    areaRow->addWidget(areaEdit);
    areaRow->addWidget(findButton);
    form->addRow(areaLabel, areaRow);
    auto* screenLabel = new QLabel("Sc&reen:", this);
    screenLabel->setBuddy(screenChoice);
    form->addRow(screenLabel, screenChoice);
    form->addRow(alternateLayout);
    form->addRow(undoShown);
    form->addRow(stockButtonShown);
    auto* scoreLabel = new QLabel("Sc&ore:", this);
    scoreLabel->setBuddy(scoreEdit);
    form->addRow(scoreLabel, scoreEdit);
    auto* captureButton = new QPushButton("&Capture", this);
    captureButton->setObjectName("capture");
    auto* testButton = new QPushButton("&Test", this);
    testButton->setObjectName("test");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(captureButton);
    buttons->addWidget(testButton);
    form->addRow(buttons);
    form->addRow(glyph);
    auto* nameLabel = new QLabel("&Name:", this);
    nameLabel->setBuddy(nameEdit);
    form->addRow(nameLabel, nameEdit);
    auto* missingLabel = new QLabel("Still &missing:", this);
    missingLabel->setBuddy(missing);
    form->addRow(missingLabel);
    form->addRow(missing);
    auto* folderLabel = new QLabel("Fol&der:", this);
    folderLabel->setBuddy(folderEdit);
    auto* saveButton = new QPushButton("&Save", this);
    saveButton->setObjectName("save");
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folderEdit);
    folderRow->addWidget(saveButton);
    form->addRow(folderLabel, folderRow);

    auto* left = new QVBoxLayout;
    // The stretch factors give spare height and width to the preview, while the form keeps the
    // width it needs.
    left->addWidget(preview, 1);
    left->addWidget(status);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(form);

    // A click only fills in the area field, just as typing would, and redraws the frame. Typed
    // text moves the frame when the next picture is shown.
    preview->onPick = [this](Point at) {
        areaEdit->setText(QString("%1,%2").arg(at.x).arg(at.y));
        preview->Show(lastScreen, at);
    };
    connect(findButton, &QPushButton::clicked, this, &WizardWindow::Find);
    connect(captureButton, &QPushButton::clicked, this, &WizardWindow::Capture);
    connect(testButton, &QPushButton::clicked, this, &WizardWindow::Test);
    connect(saveButton, &QPushButton::clicked, this, &WizardWindow::Save);
    connect(nameEdit, &QLineEdit::returnPressed, this, &WizardWindow::NameGlyph);
    // `this->` is needed: the plain name is the parameter, which was moved into the member.
    ShowScreen(this->captureScreen());
    ShowMissing();
    Tell(
        "Give the game area's top-left (click it on the picture, type X,Y or Find), bring "
        "the game to a screen, choose it and Capture.");
}

QString WizardWindow::Status() const {
    return status->text();
}

// Shows a line in the window and prints it. std::endl flushes, so a script waiting on a pipe gets
// each line at once.
void WizardWindow::Tell(const QString& text) {
    status->setText(text);
    // Each line goes to the standard output too, where a script driving the wizard reads it.
    std::cout << text.toStdString() << std::endl;
}

// Reads the area field afresh on each call. It takes exactly two numbers with one comma between
// them, and spaces around them are ignored: "12, 34" gives 12,34, while an empty field, "12" or
// "1,2,3" gives nothing.
std::optional<Point> WizardWindow::Area() const {
    const QStringList parts = areaEdit->text().split(',');
    if (parts.size() != 2) {
        return std::nullopt;
    }
    const std::optional<std::int32_t> x =
        ParseNumber<std::int32_t>(parts[0].trimmed().toStdString());
    const std::optional<std::int32_t> y =
        ParseNumber<std::int32_t>(parts[1].trimmed().toStdString());
    if (!x || !y) {
        return std::nullopt;
    }
    return Point{*x, *y};
}

// Keeps the picture before showing it, so that a later click can redraw the preview from
// `lastScreen` with a new frame.
void WizardWindow::ShowScreen(const PixelBuffer& screen) {
    lastScreen = screen;
    preview->Show(lastScreen, Area());
}

void WizardWindow::Find() {
    ShowScreen(captureScreen());
    const std::optional<Point> area = session.FindArea(lastScreen);
    if (!area) {
        // The area field is left as it was, so an earlier position still counts after a failed
        // search.
        Tell("The anchor is not on the screen (or the look has none yet): give the top-left.");
        return;
    }
    areaEdit->setText(QString("%1,%2").arg(area->x).arg(area->y));
    // Drawn a second time because ShowScreen above still used the old text of the area field.
    preview->Show(lastScreen, area);
    Tell(QString("The game area lies at %1,%2.").arg(area->x).arg(area->y));
}

// Collects what the person says about the screen and hands it over with the picture. The input is
// checked before the session is called, so a missing area or score leaves the session as it was,
// though the preview already shows the new picture.
void WizardWindow::Capture() {
    ShowScreen(captureScreen());
    const std::optional<Point> area = Area();
    if (!area) {
        Tell("Give the game area's top-left as X,Y first.");
        return;
    }
    ScreenAnswer answer;
    // A combo box without a selection reports -1, which becomes 0 here and so means the first
    // entry, Board.
    answer.screen = Screens[std::max(0, screenChoice->currentIndex())];
    answer.alternateLayout = alternateLayout->isChecked();
    answer.undoVisible = undoShown->isChecked();
    answer.stockButtonVisible = stockButtonShown->isChecked();
    // Only these two kinds require a score. For the others the score field is not read, so old
    // text in it does no harm.
    if (answer.screen == ScreenKind::ScoreScreen || answer.screen == ScreenKind::PlayAgain) {
        const std::optional<std::int32_t> score =
            ParseNumber<std::int32_t>(scoreEdit->text().trimmed().toStdString());
        if (!score) {
            Tell("Type the score this screen shows first.");
            return;
        }
        answer.score = *score;
    }
    if (const Expected<void> captured = session.Capture(lastScreen, *area, answer); !captured) {
        Tell(Text(captured.ErrorText()));
        return;
    }
    ShowNextGlyph();
}

// Asks for the first unknown glyph, or finishes the capture when none is left. It does not wait:
// it returns after asking, and NameGlyph calls it again once an answer is accepted. NameGlyph
// passes no position, so the glyph shown must be the one the session takes next.
void WizardWindow::ShowNextGlyph() {
    const std::vector<UnknownGlyph>& unknown = session.UnknownGlyphs();
    if (!unknown.empty()) {
        const QImage picture = ImageOver(unknown.front().picture);
        // By default `scaled` repeats pixels without smoothing, so a glyph of 10 by 12 appears as
        // sharp blocks at 80 by 96.
        glyph->setPixmap(QPixmap::fromImage(picture.scaled(picture.size() * GlyphZoom)));
        nameEdit->setFocus();
        Tell(QString("Name the glyph of the card at %1,%2 (%3 left): colour r or b and the "
                     "value, rs/bs a star, w the W, t the top card, d face down, n not a card; "
                     "then Enter.")
                 .arg(unknown.front().corner.x)
                 .arg(unknown.front().corner.y)
                 .arg(unknown.size()));
        return;
    }
    glyph->clear();
    // Reached only with no unknown glyph left. If confirming fails, the reason is shown and the
    // list of missing items is not refreshed.
    const Expected<Json> label = session.Confirm();
    if (!label) {
        Tell(Text(label.ErrorText()));
        return;
    }
    ShowMissing();
    Tell(QString("Kept capture %1: read as %2.")
             .arg(session.ShotCount())
             .arg(Text((*label)["screen"].get<std::string>())));
}

void WizardWindow::NameGlyph() {
    const std::string text = nameEdit->text().trimmed().toStdString();
    // Cleared before the text is judged, so the next entry starts empty whether this one is
    // accepted or not.
    nameEdit->clear();
    // Only a starting value: both branches that reach the check below replace it, and the third
    // returns.
    Expected<void> named = Fail("");
    // "n" says the glyph is not a card, so it has to be handled apart from the names that give a
    // Card.
    if (text == "n") {
        named = session.SkipGlyph();
    } else if (const std::optional<Card> card = ParseGlyphName(text)) {
        named = session.NameGlyph(*card);
    } else {
        Tell("\"" + QString::fromStdString(text) +
             "\" is no glyph's name: r or b and a value 1 to 11, rs, bs, w, t, d or n.");
        // The glyph stays on show and the session is not told anything, so the person can simply
        // type again.
        return;
    }
    if (!named) {
        Tell(Text(named.ErrorText()));
        return;
    }
    ShowNextGlyph();
}

void WizardWindow::ShowMissing() {
    missing->clear();
    for (const std::string& note : session.Missing()) {
        missing->addItem(Text(note));
    }
}

// Reads a fresh picture with the draft as it stands. It needs the area but none of the other
// answers, since it does not call the session's Capture.
void WizardWindow::Test() {
    ShowScreen(captureScreen());
    const std::optional<Point> area = Area();
    if (!area) {
        Tell("Give the game area's top-left as X,Y first.");
        return;
    }
    const Expected<Json> reading = session.Test(lastScreen, *area);
    // `dump` without an indent puts the whole reading on one line, which keeps Tell's output at
    // one line per message.
    Tell(reading ? "The draft reads: " + Text(reading->dump()) : Text(reading.ErrorText()));
}

void WizardWindow::Save() {
    const QString folder = folderEdit->text().trimmed();
    if (folder.isEmpty()) {
        Tell("Type the folder to save the look to first.");
        return;
    }
    const std::filesystem::path path = PathFromUtf8(folder.toStdString());
    // The last part of the path is passed as the name: saving to "looks/green" passes "green".
    // Going through UTF-8 both ways keeps letters outside ASCII intact.
    const Expected<void> saved = session.Save(path, Utf8FromPath(path.filename()));
    if (!saved) {
        Tell(Text(saved.ErrorText()));
        return;
    }
    Tell(QString("Saved %1 captures and the look to %2.").arg(session.ShotCount()).arg(folder));
}

}  // namespace tarnwick
