// The scroll bar's range arithmetic, apart from its controls: signed 64-bit Min, Max, Position
// and Length with the invariants Min <= Max, 0 <= Length <= Max - Min and
// Min <= Position <= Max - Length, and the thumb's place in pixels.
#pragma once

#include <cstdint>

class TScrollRange {
public:
    int64_t Min() const { return FMin; }
    int64_t Max() const { return FMax; }
    int64_t Position() const { return FPosition; }
    int64_t Length() const { return FLength; }

    // Each setter keeps the invariants and returns True when the thumb needs a new layout.
    bool SetMin(int64_t v);
    bool SetMax(int64_t v);
    bool SetLength(int64_t v);
    bool SetPos(int64_t v);
    bool SetDelta(int64_t d);
    // Min := min, Max := max, Length := max - min, Position := min. False (nothing changes)
    // when max < min.
    bool SetRange(int64_t min, int64_t max);

    // The step of an arrow (a tenth of the visible span and one more) and of a page (the span
    // and one more).
    int64_t ArrowStep() const { return FLength / 10 + 1; }
    int64_t PageStep() const { return FLength == INT64_MAX ? INT64_MAX : FLength + 1; }

    // The whole range is visible (or empty): the thumb is hidden.
    bool ThumbHidden() const;

private:
    int64_t FMin = 0;
    int64_t FMax = 100;
    int64_t FPosition = 0;
    int64_t FLength = 20;
};

struct TThumbSpan {
    int Start, Size;
};

// The thumb along the axis: FreePixels is the track's free length between the arrows, Origin the
// first pixel after the back arrow, End the first pixel of the forward arrow. A thumb shorter
// than MinSize gets MinSize and is kept clear of the forward arrow. Only for a shown thumb.
TThumbSpan PlaceThumb(const TScrollRange& r, int FreePixels, int Origin, int End, int MinSize);

// The position change for a thumb dragged by Moved pixels when FreePixels pixels of the track
// are not covered by the thumb; 0 when no pixel is free.
int64_t DragDelta(const TScrollRange& r, int Moved, int FreePixels);
