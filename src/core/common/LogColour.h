#pragma once

#include <QtGlobal>

// The colours of log lines. Value1 and Value10 look black; they mark posting progress and
// player notices (Value1) and draft files (Value10).
enum class TLogColour
{
    Black,
    Red,
    Green,
    Value1,
    Value10,
};

// The colour as 0xRRGGBB.
constexpr quint32 LogColourRgb(TLogColour colour)
{
    switch (colour) {
    case TLogColour::Black:
        return 0x000000;
    case TLogColour::Red:
        return 0xFF0000;
    case TLogColour::Green:
        return 0x008000;
    case TLogColour::Value1:
        return 0x010000;
    case TLogColour::Value10:
        return 0x0A0000;
    }
    return 0x000000;
}
