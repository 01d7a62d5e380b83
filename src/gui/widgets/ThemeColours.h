#pragma once

#include <QColor>
#include <QPalette>

// Colours worked out from the widget palette, so that text stays readable under a light and a dark
// colour scheme alike. Contrast is the ratio of relative luminances as the web's accessibility
// guidelines define it (1:1 to 21:1): 4.5:1 for body text, 3:1 for large text and marks.

inline constexpr double TextContrast = 4.5;
inline constexpr double MarkContrast = 3.0;

// The relative luminance of colour (0 black to 1 white), from its sRGB channels.
double RelativeLuminance(const QColor &colour);
// The contrast ratio of two colours, at least 1.
double ContrastRatio(const QColor &a, const QColor &b);
// A background counts as dark when white text on it has more contrast than black text.
bool IsDarkBackground(const QColor &background);

// colour when it stands out from background by at least minimum; otherwise the colour of the same
// hue and saturation whose lightness is changed least (lighter on a dark background, darker on a
// light one) until it does, up to white or black.
QColor ReadableOn(const QColor &colour, const QColor &background, double minimum = TextContrast);

// The colours of the entry editor under palette. The highlighting keeps the hues of the light scheme
// (blue tags and entities, green attributes) and their lightness where they are readable.
struct TEditorColours
{
    QColor text;
    QColor paper;
    QColor selectionText;
    QColor selectionPaper;
    QColor caret;
    QColor marginText;
    QColor marginPaper;
    QColor squiggle; // the spelling underline
};
TEditorColours EditorColours(const QPalette &palette);

// The light scheme's colours of the highlighting.
inline const QColor TagColour{0, 0, 255};
inline const QColor AttributeColour{0, 128, 0};
inline const QColor SquiggleColour{255, 0, 0};
