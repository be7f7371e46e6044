/*
 * Checks TLabel3D, a label that draws its caption as three offset copies (highlight, shadow and
 * face), by rendering it to images and reading pixels, sizes and geometry. ProbeLabel counts
 * paints and makes DrawLayers callable, so a test can measure with DT_CALCRECT without drawing.
 * BlockLabel gives a solid glyph in an unantialiased font on a green background, so DrawnBox finds
 * exact corners. Parameterised suites cover styles, caption measurement, each setter's refit and
 * repaint, and style changes. Form-based tests check properties set in form constructors and
 * accelerator keys passed to a focus control. The tests that show windows wait on the event loop
 * through QTest before checking.
 */
#include "framework/Label3D.h"
#include "platform/ui/application.h"
#include "platform/ui/controllayout.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/speedbutton.h"
#include "tests/framework/screenshot.h"

#include <QShortcutEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Subclass that counts Paint calls in paints and makes DrawLayers public, so tests can call it
// directly with DT_CALCRECT to measure a caption.
class ProbeLabel : public TLabel3D {
public:
    using TLabel3D::TLabel3D;
    using TLabel3D::DrawLayers;
    // Grows by one on each Paint; Label3DSetters sets it to 0 once the window has settled, then
    // checks whether a change makes it grow.
    int paints = 0;

protected:
    void Paint() override
    {
        ++paints;
        // Calls the base Paint, so the counting label still draws like any TLabel3D.
        TLabel3D::Paint();
    }
};

// Background that DrawnBox treats as empty; it differs from the white, black and gray copies the
// tests look for.
const QColor kBack(0, 128, 0);
// A single block character, so each drawn copy is a solid rectangle and its corner pixels carry
// only that copy's colour.
const QString kBlock = QString(QChar(0x2588));

QFont SharpFont(const QString& family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    // NoAntialias keeps glyph edges free of blended colours, so exact colour comparisons at the
    // box corners hold.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

std::unique_ptr<ProbeLabel> BlockLabel()
{
    // No parent: the label is top-level and can be grabbed on its own.
    auto label = std::make_unique<ProbeLabel>(nullptr);
    label->SetColor(kBack);
    label->setFont(SharpFont("DejaVu Sans", 20));
    label->SetCaption(kBlock);
    return label;
}

// The box of everything drawn on the background.
QRect DrawnBox(const QImage& image, const QColor& background)
{
    // Starts as a null QRect, and uniting it with each non-background pixel grows it; an image
    // that is only background gives an empty box.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

QSize MeasuredSize(const QString& caption, bool showAccelChar)
{
    // A fresh auto-sized label in a fixed 14-pixel font; its size after the caption is set is the
    // fitted size that gets returned.
    ProbeLabel label(nullptr);
    label.setFont(SharpFont("Liberation Sans", 14));
    label.SetShowAccelChar(showAccelChar);
    label.SetCaption(caption);
    label.SetCaption(caption + "x");   // a real change, so that the label fits
    // Back to caption, so the returned size is the fit for caption itself, including for an empty
    // caption.
    label.SetCaption(caption);
    return label.size();
}

// Each copy lands where it should, in its colour: the highlight at the
// origin, the face DepthHigh further and the shadow DepthHigh + DepthShadow
// further, painted highlight, shadow, face.
struct StyleCase {
    const char* name;
    TLabelStyle style;
    QColor atOrigin;   // the face covers the highlight when DepthHigh is 0
    QColor shadow;
    // Pixels from the highlight's top-left corner to the face's, along both axes; 0 for floating.
    int depthHigh;
    // Pixels from the face's bottom-right corner to the shadow's, checked backwards from the box's
    // bottom-right.
    int depthShadow;
};
// gtest prints a failing case with this, giving just its name.
void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }

class Label3DStyles : public testing::TestWithParam<StyleCase> {};

TEST_P(Label3DStyles, CopiesDrawnAtTheirOffsetsInTheirColours)
{
    const StyleCase& c = GetParam();
    auto label = BlockLabel();
    label->SetStyle(c.style);
    const QImage image = Screenshot(label.get(), QStringLiteral("label3d_%1").arg(c.name));
    const QRect box = DrawnBox(image, kBack);
    ASSERT_FALSE(box.isEmpty());
    // Face colour of a caption whose font colour was never set.
    const QColor face = clGray;
    // The highlight is the copy nearest the origin, so it owns the box's top-left pixel unless the
    // face lies on it.
    EXPECT_EQ(image.pixelColor(box.topLeft()), c.atOrigin);
    // DepthHigh diagonally from there is the face's top-left; the face is painted last, so it
    // shows on top.
    EXPECT_EQ(image.pixelColor(box.topLeft() + QPoint(c.depthHigh, c.depthHigh)), face);
    // The shadow is the furthest copy out, so it owns the bottom-right pixel.
    EXPECT_EQ(image.pixelColor(box.bottomRight()), c.shadow);
    EXPECT_EQ(image.pixelColor(box.bottomRight() - QPoint(c.depthShadow, c.depthShadow)), face);
    // With a shadow deeper than one pixel, one step short of the face is still shadow: for
    // floating, DepthShadow 5 puts black 4 pixels in from the corner.
    if (c.depthShadow > 1) {
        EXPECT_EQ(image.pixelColor(box.bottomRight() - QPoint(c.depthShadow - 1, c.depthShadow - 1)), c.shadow);
    }
}

// Floating has DepthHigh 0, so the face hides the highlight and gray shows at the origin, with the
// shadow 5 pixels out; raised and lowered differ only in swapped highlight and shadow colours.
INSTANTIATE_TEST_SUITE_P(Styles, Label3DStyles,
                         testing::Values(StyleCase{"raised", lsRaised, clWhite, clBlack, 1, 1},
                                         StyleCase{"lowered", lsLowered, clBlack, clWhite, 1, 1},
                                         StyleCase{"floating", lsFloating, clGray, clBlack, 0, 5}),
                         [](const testing::TestParamInfo<StyleCase>& info) { return info.param.name; });

TEST(Label3DDrawing, DisabledFaceIsGrayedWhileOtherCopiesKeepTheirColours)
{
    auto label = BlockLabel();
    label->SetFontColor(clNavy);
    QImage image = Render(label.get());
    QRect box = DrawnBox(image, kBack);
    // Enabled, the face, one pixel in from the highlight's corner, takes the font colour.
    EXPECT_EQ(image.pixelColor(box.topLeft() + QPoint(1, 1)), clNavy);

    label->setEnabled(false);
    image = Render(label.get());
    box = DrawnBox(image, kBack);
    EXPECT_EQ(image.pixelColor(box.topLeft()), clWhite);
    // Disabled, only the face turns clGrayText; the highlight stays white and the shadow black.
    EXPECT_EQ(image.pixelColor(box.topLeft() + QPoint(1, 1)), clGrayText);
    EXPECT_EQ(image.pixelColor(box.bottomRight()), clBlack);
}

TEST(Label3DDrawing, TransparentLabelLeavesBackgroundUnpainted)
{
    auto label = BlockLabel();
    // The bottom-left pixel is expected to be the label's own Color while the label is opaque.
    EXPECT_EQ(Render(label.get()).pixelColor(0, label->height() - 1), kBack) << "opaque by default";
    label->SetTransparent(true);
    QPixmap canvas(label->size());
    // The canvas is filled red and rendered into with only DrawChildren, not DrawWindowBackground,
    // so a pixel still red was left unpainted by the label.
    canvas.fill(Qt::red);
    label->render(&canvas, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(canvas.toImage().pixelColor(0, label->height() - 1), QColor(Qt::red));
}

TEST(Label3DDrawing, CentredLayoutOffsetIsTruncatedTowardZero)
{
    // Fonts whose measured bottom (DepthHigh + text height) is 24 and 28 in a
    // label 25 pixels high: half of 1 and of -3 give 0 and -1.
    for (const auto& [bottom, expectedShift] : {std::pair{24, 0}, std::pair{28, -1}}) {
        std::optional<QFont> found;
        // Tries sizes 8 to 39 for a font whose DT_CALCRECT measurement of "-" in a 100 by 25 rect
        // gives the wanted Bottom; measuring draws nothing.
        for (int pixels = 8; pixels < 40 && !found; ++pixels) {
            ProbeLabel probe(nullptr);
            probe.setFont(SharpFont("Liberation Sans", pixels));
            probe.SetCaption("-");
            TRect rect{0, 0, 100, 25};
            probe.DrawLayers(rect, DT_EXPANDTABS | DT_CALCRECT);
            if (rect.Bottom == bottom)
                found = probe.font();
        }
        // GTEST_SKIP returns from the whole test, so a miss on the first bottom skips the second
        // case too.
        if (!found)
            GTEST_SKIP() << "no font size measures " << bottom;
        // Renders "-" in a fixed 100 by 25 label and returns the top row of drawn pixels for the
        // given layout.
        auto rowOf = [&](TTextLayout layout) {
            ProbeLabel label(nullptr);
            // AutoSize goes off before the resize, so the label keeps its 25-pixel height instead
            // of fitting to the text.
            label.SetAutoSize(false);
            label.SetColor(kBack);
            label.setFont(*found);
            label.SetCaption("-");
            label.resize(100, 25);
            label.SetLayout(layout);
            return DrawnBox(Render(&label), kBack).top();
        };
        // Division truncating toward zero gives -3 / 2 = -1; flooring would give -2 and fail the
        // second case.
        EXPECT_EQ(rowOf(tlCenter) - rowOf(tlTop), expectedShift) << "measured bottom " << bottom;
    }
}

TEST(Label3DSize, MeasuresTheTextPlusBothDepths)
{
    ProbeLabel label(nullptr);
    label.setFont(SharpFont("Liberation Sans", 14));
    label.SetCaption("Título");
    // The fitted size with the default depths of 1 and 1.
    const QSize plain = label.size();
    label.SetDepthHigh(3);
    label.SetDepthShadow(4);
    // DepthHigh rises by 2 and DepthShadow by 3 from their defaults of 1, so the fitted size grows
    // by 5 each way.
    EXPECT_EQ(label.size(), plain + QSize(5, 5));
    TRect rect{0, 0, label.width(), label.height()};
    // DrawLayers rewrites rect in place with the measured box.
    label.DrawLayers(rect, DT_CALCRECT);
    EXPECT_EQ(rect.Left, 3) << "measuring ends on the face's box";
    EXPECT_EQ(rect.Top, 3);
    EXPECT_EQ(rect.Right + 4, label.width());
}

// Two caption and ShowAccelChar pairs that must fit to the same size.
struct SameSize {
    const char* name;
    QString caption;
    bool accel;
    QString sameAs;
    bool sameAsAccel;
};
void PrintTo(const SameSize& c, std::ostream* os) { *os << c.name; }

class Label3DMeasure : public testing::TestWithParam<SameSize> {};

TEST_P(Label3DMeasure, MeasuresLikeItsEquivalent)
{
    const SameSize& c = GetParam();
    EXPECT_EQ(MeasuredSize(c.caption, c.accel), MeasuredSize(c.sameAs, c.sameAsAccel));
}

// With accelerators shown, a single & marks the next letter and takes no room while && shows one
// &; with them off, every & is literal. An empty caption and a lone & both measure as one space,
// and only the first 255 characters of a caption count.
INSTANTIATE_TEST_SUITE_P(
    Captions, Label3DMeasure,
    testing::Values(SameSize{"EmptyIsOneSpace", "", true, " ", true},
                    SameSize{"LoneAmpersandIsOneSpace", "&", true, " ", true},
                    SameSize{"LoneAmpersandLiteralWithoutAccel", "&", false, "&&", true},
                    SameSize{"DoubleAmpersandShowsOne", "&&", true, "&", false},
                    SameSize{"AcceleratorMarkTakesNoRoom", "&Sair", true, "Sair", true},
                    SameSize{"AcceleratorMarkLiteralWithoutAccel", "&Sair", false, "&&Sair", true},
                    SameSize{"First255Characters", QString(300, 'W'), true, QString(255, 'W'), true}),
    [](const testing::TestParamInfo<SameSize>& info) { return info.param.name; });

TEST(Label3DSize, RightJustifiedLabelKeepsItsRightEdge)
{
    // The size a standalone label fits to for the same caption, used as the expected size.
    const QSize fitted = MeasuredSize("Título", true);
    QWidget parent;
    ProbeLabel label(&parent);
    label.setFont(SharpFont("Liberation Sans", 14));
    // 200 wide from x 100, so the right edge is at 300.
    SetBounds(&label, 100, 10, 200, 30);
    label.SetAlignment(taRightJustify);
    EXPECT_EQ(label.geometry(), QRect(100, 10, 200, 30)) << "alignment does not refit";
    // The caption change refits. With right justification the new left comes from the old right
    // edge at 300, and because DepthShadow is 1, fitted.width() - 1 is DepthHigh plus the text
    // width.
    label.SetCaption("Título");
    // old left + old width - (DepthHigh + text width); width DepthHigh + text width + DepthShadow
    EXPECT_EQ(label.geometry(), QRect(100 + 200 - (fitted.width() - 1), 10, fitted.width(), fitted.height()));
}

TEST(Label3DSize, LabelAlignedToParentKeepsOnlyTheNewHeight)
{
    const QSize fitted = MeasuredSize("Título", true);
    QWidget parent;
    parent.resize(300, 100);
    ProbeLabel label(&parent);
    label.setFont(SharpFont("Liberation Sans", 14));
    // Top alignment pins the width to the parent's 300; the 60 given here is then replaced by the
    // fitted height alone.
    SetAlign(&label, TAlign::alTop);
    SetSize(&label, 300, 60);
    label.SetCaption("Título");
    EXPECT_EQ(label.geometry(), QRect(0, 0, 300, fitted.height()));
}

struct SetterCase {
    const char* name;
    // Optional step run before the window is shown, such as turning AutoSize off.
    std::function<void(TLabel3D*)> prepare;
    std::function<void(TLabel3D*)> change;
    // Whether the change refits the label away from the 3 by 3 size forced on it.
    bool fits;
    std::optional<bool> repaints;   // unset: a refit repaints anyway
};
void PrintTo(const SetterCase& c, std::ostream* os) { *os << c.name; }

class Label3DSetters : public testing::TestWithParam<SetterCase> {};

TEST_P(Label3DSetters, TriggerTheirFitAndRepaint)
{
    const SetterCase& c = GetParam();
    QWidget window;
    window.resize(300, 100);
    // The window is its parent and deletes it.
    auto* label = new ProbeLabel(&window);
    label->setFont(SharpFont("Liberation Sans", 14));
    label->SetCaption("Título");
    if (c.prepare)
        c.prepare(label);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Forced to 3 by 3 once shown, so any refit shows up as a size other than 3 by 3.
    SetBounds(label, 5, 5, 3, 3);
    // Lets the paints caused by showing and resizing run before the counter is zeroed.
    QTest::qWait(20);
    label->paints = 0;

    c.change(label);
    QTest::qWait(20);
    EXPECT_EQ(label->size() != QSize(3, 3), c.fits);
    if (c.repaints) {
        EXPECT_EQ(label->paints > 0, *c.repaints);
    }
}

// Setting a value already held (taLeftJustify and lsRaised are the defaults) neither refits nor
// repaints. With AutoSize off, a caption change repaints but keeps the size. The negative-depth
// case expects -3 to be held as 0, so setting 0 afterwards is no change.
INSTANTIATE_TEST_SUITE_P(
    Properties, Label3DSetters,
    testing::Values(
        SetterCase{"Alignment", {}, [](TLabel3D* l) { l->SetAlignment(taCenter); }, false, true},
        SetterCase{"Layout", {}, [](TLabel3D* l) { l->SetLayout(tlBottom); }, false, true},
        SetterCase{"ShowAccelChar", {}, [](TLabel3D* l) { l->SetShowAccelChar(false); }, false, true},
        SetterCase{"ColorHigh", {}, [](TLabel3D* l) { l->SetColorHigh(Qt::red); }, false, true},
        SetterCase{"ColorShadow", {}, [](TLabel3D* l) { l->SetColorShadow(Qt::red); }, false, true},
        SetterCase{"Transparent", {}, [](TLabel3D* l) { l->SetTransparent(true); }, false, true},
        SetterCase{"WordWrap", {}, [](TLabel3D* l) { l->SetWordWrap(true); }, true, {}},
        SetterCase{"AutoSize", [](TLabel3D* l) { l->SetAutoSize(false); }, [](TLabel3D* l) { l->SetAutoSize(true); }, true, {}},
        SetterCase{"AutoSizeOffNeverFits", [](TLabel3D* l) { l->SetAutoSize(false); }, [](TLabel3D* l) { l->SetCaption("Outro"); }, false, true},
        SetterCase{"DepthHigh", {}, [](TLabel3D* l) { l->SetDepthHigh(2); }, true, {}},
        SetterCase{"DepthShadow", {}, [](TLabel3D* l) { l->SetDepthShadow(2); }, true, {}},
        SetterCase{"Style", {}, [](TLabel3D* l) { l->SetStyle(lsLowered); }, true, {}},
        SetterCase{"Caption", {}, [](TLabel3D* l) { l->SetCaption("Outro"); }, true, {}},
        SetterCase{"Font", {}, [](TLabel3D* l) { l->setFont(SharpFont("Liberation Sans", 20)); }, true, {}},
        SetterCase{"SameValueDoesNothing", {}, [](TLabel3D* l) { l->SetAlignment(taLeftJustify); }, false, false},
        SetterCase{"SameStyleDoesNothing", {}, [](TLabel3D* l) { l->SetStyle(lsRaised); }, false, false},
        SetterCase{"NegativeDepthTwiceDoesNothing", [](TLabel3D* l) { l->SetDepthHigh(-3); },
                   [](TLabel3D* l) {
                       l->SetDepthHigh(0);
                       EXPECT_EQ(l->DepthHigh(), 0);
                   },
                   false, false}),
    [](const testing::TestParamInfo<SetterCase>& info) { return info.param.name; });

struct StyleChange {
    const char* name;
    TLabelStyle from;
    TLabelStyle to;
    // Whether the highlight and shadow colours trade places.
    bool swaps;
    int depthHigh;
    int depthShadow;
};
void PrintTo(const StyleChange& c, std::ostream* os) { *os << c.name; }

class Label3DStyleChanges : public testing::TestWithParam<StyleChange> {};

TEST_P(Label3DStyleChanges, SwapColoursAndResetDepths)
{
    const StyleChange& c = GetParam();
    ProbeLabel label(nullptr);
    // Colours are read after the first style is set, so the checks cover only what the second
    // SetStyle does.
    label.SetStyle(c.from);
    const QColor high = label.ColorHigh();
    const QColor shadow = label.ColorShadow();
    // Depths set away from every style's defaults, so a reset is visible.
    label.SetDepthHigh(4);
    label.SetDepthShadow(4);
    label.SetStyle(c.to);
    EXPECT_EQ(label.ColorHigh(), c.swaps ? shadow : high);
    EXPECT_EQ(label.ColorShadow(), c.swaps ? high : shadow);
    EXPECT_EQ(label.DepthHigh(), c.depthHigh);
    EXPECT_EQ(label.DepthShadow(), c.depthShadow);
}

// Colours swap exactly when moving into or out of lowered; a change to raised or lowered resets
// the depths to 1 and 1, a change to floating to 0 and 5, and the same style keeps 4 and 4.
INSTANTIATE_TEST_SUITE_P(Transitions, Label3DStyleChanges,
                         testing::Values(StyleChange{"RaisedToLowered", lsRaised, lsLowered, true, 1, 1},
                                         StyleChange{"LoweredToFloating", lsLowered, lsFloating, true, 0, 5},
                                         StyleChange{"FloatingToRaised", lsFloating, lsRaised, false, 1, 1},
                                         StyleChange{"RaisedToFloating", lsRaised, lsFloating, false, 0, 5},
                                         StyleChange{"FloatingToLowered", lsFloating, lsLowered, true, 1, 1},
                                         StyleChange{"SameStyleKeepsDepths", lsLowered, lsLowered, false, 4, 4}),
                         [](const testing::TestParamInfo<StyleChange>& info) { return info.param.name; });

// A title strip stored as the register list stores it, and a descendant that
// stores the same colours again.
class TitleWindow : public TForm {
public:
    // Properties are set in their stored order, with the style last; the lsLowered set after black
    // and white colours swaps them to white and black.
    explicit TitleWindow(QObject* owner) : TForm(owner)
    {
        SetClientSize(300, 100);
        L_Titulo = new ProbeLabel(this);
        SetAlign(L_Titulo, TAlign::alTop);
        // Top alignment fixes the width; the 40-pixel height is what the loading test expects to
        // survive.
        SetSize(L_Titulo, 300, 40);
        L_Titulo->SetAlignment(taRightJustify);
        L_Titulo->SetCaption(kBlock);
        L_Titulo->SetColorHigh(clBlack);
        L_Titulo->SetColorShadow(clWhite);
        L_Titulo->SetDepthHigh(1);
        L_Titulo->SetDepthShadow(1);
        L_Titulo->setFont(SharpFont("DejaVu Sans", 20));
        L_Titulo->SetStyle(lsLowered);
    }
    ProbeLabel* L_Titulo;
};

class ListWindow : public TitleWindow {
public:
    // The same colours are set again after the base constructor, and lsLowered is then the same
    // style, so nothing swaps and black and white stay.
    explicit ListWindow(QObject* owner) : TitleWindow(owner)
    {
        L_Titulo->SetColorHigh(clBlack);
        L_Titulo->SetColorShadow(clWhite);
        L_Titulo->SetStyle(lsLowered);
    }
};

TEST(Label3DLoading, StoredStyleSwapsTheColoursReadBeforeIt)
{
    TApplication application;
    // Creating the form runs the constructors without fitting the label, so its height stays 40.
    auto* frame = CreateForm<TitleWindow>(&application);
    EXPECT_EQ(frame->L_Titulo->ColorHigh(), clWhite);
    EXPECT_EQ(frame->L_Titulo->ColorShadow(), clBlack);
    EXPECT_EQ(frame->L_Titulo->height(), 40) << "no fit while the layout is read";

    auto* list = CreateForm<ListWindow>(&application);
    EXPECT_EQ(list->L_Titulo->ColorHigh(), clBlack);
    EXPECT_EQ(list->L_Titulo->ColorShadow(), clWhite);
    const QImage image = Render(list->L_Titulo);
    // This label was never given kBack, so its own Color is the background.
    const QRect box = DrawnBox(image, list->L_Titulo->Color());
    EXPECT_EQ(image.pixelColor(box.topLeft()), clBlack);
    EXPECT_EQ(image.pixelColor(box.topLeft() + QPoint(1, 1)), clGray);
    EXPECT_EQ(image.pixelColor(box.bottomRight()), clWhite);

    // After the form is created, a caption change fits the label again.
    list->L_Titulo->SetCaption(kBlock + kBlock);
    EXPECT_NE(list->L_Titulo->height(), 40) << "a later change fits";
}

class AccelWindow : public TForm {
public:
    // other is created first so focus can sit away from edit; the & in the caption makes C the
    // label's accelerator for edit.
    explicit AccelWindow(QObject* owner) : TForm(owner)
    {
        SetClientSize(300, 100);
        other = new TEdit(this);
        edit = new TEdit(this);
        label = new TLabel3D(this);
        label->SetCaption("&Código");
        label->SetFocusControl(edit);
    }
    TEdit* other;
    TEdit* edit;
    TLabel3D* label;
};

TEST(Label3DAccelerator, FocusesItsControlOnlyWhenEverythingAllows)
{
    TApplication application;
    auto* window = CreateForm<AccelWindow>(&application);
    window->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->other->setFocus();

    // Each call declines for one reason: a letter that is not the accelerator, a disabled label,
    // accelerators hidden, or a disabled focus control.
    EXPECT_FALSE(window->label->DialogChar('x'));
    window->label->setEnabled(false);
    EXPECT_FALSE(window->label->DialogChar('c'));
    window->label->setEnabled(true);
    window->label->SetShowAccelChar(false);
    EXPECT_FALSE(window->label->DialogChar('c'));
    window->label->SetShowAccelChar(true);
    window->edit->setEnabled(false);
    EXPECT_FALSE(window->label->DialogChar('c'));
    window->edit->setEnabled(true);
    // None of the declined calls moved focus.
    EXPECT_EQ(window->ActiveControl(), window->other);

    // An actual Alt+C key press; the label takes it and focuses edit.
    QTest::keyClick(window->other, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(window->ActiveControl(), window->edit) << "Alt+C, either case";

    // Deleting the focus control clears the label's pointer to it, and the accelerator then
    // declines.
    delete window->edit;
    EXPECT_EQ(window->label->FocusControl(), nullptr);
    EXPECT_FALSE(window->label->DialogChar('C'));
}

// The shortcuts a widget is given, and whether another widget held one too.
class ShortcutWatch : public QObject {
public:
    // Installs itself as an event filter on watched, so it must outlive the events it counts.
    explicit ShortcutWatch(QObject* watched) { watched->installEventFilter(this); }
    int received = 0;
    bool shared = false;

protected:
    // Counts Shortcut events and remembers whether any was ambiguous, which Qt reports when
    // another widget holds the same key; returning false lets the event still reach the widget.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Shortcut) {
            ++received;
            shared = shared || static_cast<QShortcutEvent*>(event)->isAmbiguous();
        }
        return false;
    }
};

// A button with the label's letter takes Alt+letter whenever the label does
// not: while the label declines it, and for good once the label's control is
// freed (its accelerator goes with the control).
TEST(Label3DAccelerator, ADeclinedKeyReachesTheNextTaker)
{
    TApplication application;
    auto* window = CreateForm<AccelWindow>(&application);
    auto* button = new TSpeedButton(window);
    button->SetCaption("&Cancela");
    int clicks = 0;
    // Counts clicks, which is how the button taking Alt+C is seen.
    button->OnClick = [&](QObject*) { ++clicks; };
    ShortcutWatch buttonWatch(button);
    ShortcutWatch labelWatch(window->label);
    window->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->other->setFocus();

    // A disabled focus control makes the label decline, so Alt+C must go on to the button.
    window->edit->setEnabled(false);
    for (int press = 0; press < 4; ++press) QTest::keyClick(window->other, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(clicks, 4) << "while the label declines";
    // Alt+C is not typed into other as a letter.
    EXPECT_EQ(window->other->text(), "") << "no letter typed";

    delete window->edit;
    // Reset so that only the presses after the deletion are counted.
    buttonWatch.shared = false;
    labelWatch.received = 0;
    for (int press = 0; press < 4; ++press) QTest::keyClick(window->other, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(clicks, 8) << "once the label's control is freed";
    EXPECT_EQ(labelWatch.received, 0) << "the label's accelerator went with its control";
    // With the label's accelerator gone, no other widget holds Alt+C, so the button's shortcut is
    // no longer ambiguous.
    EXPECT_FALSE(buttonWatch.shared);
    // Clicking the button leaves focus on other.
    EXPECT_EQ(window->ActiveControl(), window->other);
}

}  // namespace

namespace {

// The title strip of the list windows in the three styles, for the eye.
TEST(Label3DScreenshot, TitleInTheThreeStyles)
{
    QWidget strip;
    // Three 30-pixel rows, one for each style.
    strip.resize(320, 3 * 30);
    SetBackgroundColor(&strip, clBtnFace);
    for (TLabelStyle style : {lsRaised, lsLowered, lsFloating}) {
        auto* label = new TLabel3D(&strip);
        SetAlign(label, TAlign::alTop);
        label->SetAlignment(taRightJustify);
        label->SetCaption("Localização ");
        label->setFont(DesignFont("Times New Roman", -21, false, true));
        label->SetStyle(style);
        EXPECT_EQ(label->geometry().right(), 319) << "aligned to the top, the label keeps the strip's width";
    }
    const QImage image = Screenshot(&strip, "label3d_title_styles");
    // The top 30-pixel row must hold something drawn.
    EXPECT_NE(DrawnBox(image.copy(0, 0, 320, 30), clBtnFace), QRect());
}

}  // namespace
