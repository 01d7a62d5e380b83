/*
 * Measures how far two colours stand apart and shifts the lightness of a foreground colour until
 * it can be read. EditorColours pairs palette colours and passes the foregrounds through
 * ReadableOn, which uses ContrastRatio both to pick the direction and to test candidates. Nothing
 * is stored, so the colours have to be worked out again when the palette changes.
 */
#include "gui/widgets/ThemeColours.h"

#include <algorithm>
#include <cmath>

namespace {

double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double RelativeLuminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor &a, const QColor &b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The 0.05 keeps the divisor above zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDarkBackground(const QColor &background)
{
    return ContrastRatio(Qt::white, background) > ContrastRatio(Qt::black, background);
}

QColor ReadableOn(const QColor &colour, const QColor &background, double minimum)
{
    if (ContrastRatio(colour, background) >= minimum)
        return colour;
    const QColor hsl = colour.toHsl();
    const float hue = hsl.hslHueF();
    const float saturation = hsl.hslSaturationF();
    const float alpha = hsl.alphaF();
    const auto withLightness = [&](double lightness) {
        // As the editor and the painter take it: eight bits a channel.
        const QColor rgb = QColor::fromHslF(hue, saturation, float(lightness), alpha);
        return QColor(rgb.red(), rgb.green(), rgb.blue(), rgb.alpha());
    };
    const bool lighter = IsDarkBackground(background);
    // Contrast grows monotonically as the lightness moves away from the background's side: look for
    // the least move that reaches minimum.
    double near = hsl.lightnessF();
    double far = lighter ? 1.0 : 0.0;
    // The better of white and black reaches at least about 4.58 on any background, so only a
    // minimum above that can end here.
    if (ContrastRatio(withLightness(far), background) < minimum)
        return withLightness(far);
    // far always meets the minimum and near is the side that failed, so far is the one to return;
    // 24 halvings narrow the gap well below one step of an 8-bit channel.
    for (int step = 0; step < 24; ++step) {
        const double middle = (near + far) / 2;
        if (ContrastRatio(withLightness(middle), background) >= minimum)
            far = middle;
        else
            near = middle;
    }
    return withLightness(far);
}

TEditorColours EditorColours(const QPalette &palette)
{
    TEditorColours colours;
    colours.paper = palette.color(QPalette::Active, QPalette::Base);
    colours.text = ReadableOn(palette.color(QPalette::Active, QPalette::Text), colours.paper);
    colours.selectionPaper = palette.color(QPalette::Active, QPalette::Highlight);
    colours.selectionText =
        ReadableOn(palette.color(QPalette::Active, QPalette::HighlightedText), colours.selectionPaper);
    colours.caret = colours.text;
    colours.marginPaper = palette.color(QPalette::Active, QPalette::Window);
    colours.marginText =
        ReadableOn(palette.color(QPalette::Active, QPalette::WindowText), colours.marginPaper);
    // Pure red on white has 1.05 / 0.2626, about 4, so it stays unchanged at the limit of 3 but
    // would be darkened at 4.5.
    colours.squiggle = ReadableOn(SquiggleColour, colours.paper, MarkContrast);
    return colours;
}
