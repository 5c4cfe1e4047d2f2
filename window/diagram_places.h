// The places in the measuring-section diagram (window/pictures/diagram.jpg, 700 × 274) that the
// window's layout relies on: the three callout boxes with the input field laid over each, the
// leaders' dots and the acoustic path with its "Ld" label. The artwork generator draws them here,
// the form description puts the fields there, and the tests check both against this one table.
// Plain data, no Qt: the generator and the tests include it as it is.
#pragma once

namespace korvessa::diagram {

// An inclusive pixel range.
struct PixelBox {
    int left;
    int top;
    int right;
    int bottom;
};

struct PixelPoint {
    int x;
    int y;
};

enum class CaptionAlignment { Left, Centre };

struct Callout {
    const char* name;
    const char* field;  // the input field laid over the box's lower part
    const char16_t* caption;
    CaptionAlignment alignment;
    PixelBox interior;     // light yellow, in the picture
    PixelBox fieldOnPage;  // the field's place on the calculation page
    PixelPoint dot;        // the leader's dot, in the picture
    PixelPoint onLeader;   // a point on the leader between the box and the dot
};

// The diagram's top-left corner on the calculation page.
inline constexpr PixelPoint kPictureOnPage{13, 35};

inline constexpr Callout kCallouts[] = {
    {"pressure",
     "Edit1",
     u"Давление, Мпа",
     CaptionAlignment::Left,
     {391, 21, 534, 68},
     {409, 76, 545, 99},
     {518, 99},
     {518, 80}},
    {"time",
     "Edit2",
     u"Время, мкс",
     CaptionAlignment::Centre,
     {132, 103, 275, 150},
     {149, 157, 284, 180},
     {338, 131},
     {306, 124}},
    {"temperature",
     "Edit3",
     u"Температура,°C",
     CaptionAlignment::Left,
     {168, 200, 320, 247},
     {188, 256, 328, 279},
     {177, 168},
     {177, 188}},
};

// The acoustic path runs between the two transducer faces; the "Ld" label stands below its
// middle.
inline constexpr PixelPoint kPathStart{264, 88};
inline constexpr PixelPoint kPathEnd{417, 175};
inline constexpr PixelBox kLdLabel{352, 149, 381, 171};

}  // namespace korvessa::diagram
