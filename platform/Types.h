#pragma once
// The small vocabulary the game is written in: objects, colours, rectangles
// and notify events, as the desktop toolkit it was designed on named them.

#include <cstdint>
#include <functional>
#include <stdexcept>

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void()>;

// 0x00BBGGRR: the low byte is red.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
// System colours, as the classic desktop scheme resolves them.
constexpr TColor clWindowText = clBlack;
constexpr TColor clBtnText = clBlack;
constexpr TColor clBtnFace = 0xF0F0F0;
// What a pixel read outside a picture returns.
constexpr TColor clNone = 0xFFFFFFFF;

constexpr std::uint8_t GetRValue(TColor AColor) {
    return AColor & 0xFF;
}
constexpr std::uint8_t GetGValue(TColor AColor) {
    return (AColor >> 8) & 0xFF;
}
constexpr std::uint8_t GetBValue(TColor AColor) {
    return (AColor >> 16) & 0xFF;
}
constexpr TColor RGB(std::uint8_t ARed, std::uint8_t AGreen, std::uint8_t ABlue) {
    return TColor(ARed) | (TColor(AGreen) << 8) | (TColor(ABlue) << 16);
}

// Right and Bottom are exclusive.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr bool Contains(int X, int Y) const {
        return X >= Left && X < Right && Y >= Top && Y < Bottom;
    }
    constexpr bool Contains(const TRect& AOther) const {
        return AOther.Left >= Left && AOther.Right <= Right && AOther.Top >= Top &&
               AOther.Bottom <= Bottom;
    }
    constexpr bool Overlaps(const TRect& AOther) const {
        return AOther.Left < Right && Left < AOther.Right && AOther.Top < Bottom &&
               Top < AOther.Bottom;
    }
    constexpr bool operator==(const TRect&) const = default;
};

constexpr TRect Rect(int ALeft, int ATop, int ARight, int ABottom) {
    return TRect{ALeft, ATop, ARight, ABottom};
}

// Raised when a resource the program carries cannot be found or read.
class EResNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised when the system refuses a timer or a similar resource.
class EOutOfResources : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Counts the live objects of a class that derives from it, so that tests can
// prove every one is destroyed (a window's playfield, its pieces).
template <class T> class TLiveCount {
public:
    static int Live() { return FLive; }

protected:
    TLiveCount() { ++FLive; }
    TLiveCount(const TLiveCount&) { ++FLive; }
    TLiveCount& operator=(const TLiveCount&) = default;
    ~TLiveCount() { --FLive; }

private:
    static inline int FLive = 0;
};
