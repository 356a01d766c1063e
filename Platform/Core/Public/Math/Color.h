// FColor: 8-bit colour with alpha; FLinearColor: float linear colour with alpha.
// ToFColor(bSRGB) clamps each channel to 0..1 and, with bSRGB, puts the colour channels (not alpha) through
// the sRGB curve (12.92 × c up to 0.0031308, else 1.055 × c^(1/2.4) − 0.055); each channel becomes
// floor(v × 255.999). Paint lists keep linear colours; the conversion is for what shows them.
#pragma once

#include "CoreTypes.h"

#include <algorithm>
#include <cmath>

// Holds colours as plain value types, in bytes and in floats, whose named constants are usable in
// constant expressions. Float colours are stored unclamped, and ToFColor is the one-way step that
// narrows them to bytes. In both types a default-constructed colour is fully transparent black,
// while giving three channels makes it opaque.
struct FColor
{
	uint8 R = 0;
	uint8 G = 0;
	uint8 B = 0;
	uint8 A = 0;

	constexpr FColor() = default;
	constexpr FColor(uint8 InR, uint8 InG, uint8 InB, uint8 InA = 255) : R(InR), G(InG), B(InB), A(InA) {}

	constexpr bool operator==(const FColor&) const = default;

	// Declared const here because the type is still incomplete inside its own body; the
	// definitions below add constexpr, and inline lets many sources include them.
	static const FColor White;
	static const FColor Black;
	static const FColor Transparent;
	static const FColor Red;
	static const FColor Green;
	static const FColor Blue;
	static const FColor Yellow;
	static const FColor Cyan;
	static const FColor Magenta;
};

inline constexpr FColor FColor::White{255, 255, 255};
inline constexpr FColor FColor::Black{0, 0, 0};
inline constexpr FColor FColor::Transparent{0, 0, 0, 0};
inline constexpr FColor FColor::Red{255, 0, 0};
inline constexpr FColor FColor::Green{0, 255, 0};
inline constexpr FColor FColor::Blue{0, 0, 255};
inline constexpr FColor FColor::Yellow{255, 255, 0};
inline constexpr FColor FColor::Cyan{0, 255, 255};
inline constexpr FColor FColor::Magenta{255, 0, 255};

struct FLinearColor
{
	float R = 0.0f;
	float G = 0.0f;
	float B = 0.0f;
	float A = 0.0f;

	constexpr FLinearColor() = default;
	constexpr FLinearColor(float InR, float InG, float InB, float InA = 1.0f) : R(InR), G(InG), B(InB), A(InA) {}

	// The new opacity replaces the old alpha rather than scaling it, and is not range-checked
	// here.
	constexpr FLinearColor CopyWithNewOpacity(float NewOpacity) const { return FLinearColor(R, G, B, NewOpacity); }
	FColor ToFColor(const bool bSRGB) const
	{
		// Linear 0.5 gives 188 with the curve (about 0.7354 × 255.999) and 127 without it; an
		// alpha of 0.5 gives 127 either way.
		auto Channel = [bSRGB](float Value, bool bColor) {
			float V = std::clamp(Value, 0.0f, 1.0f);
			if (bSRGB && bColor)
			{
				V = V <= 0.0031308f ? V * 12.92f : 1.055f * std::pow(V, 1.0f / 2.4f) - 0.055f;
			}
			// The 255.999 factor lets 1.0 floor to 255 while keeping the 256 steps nearly equal in
			// width.
			return static_cast<uint8>(std::clamp(static_cast<int32>(std::floor(V * 255.999f)), 0, 255));
		};
		return FColor(Channel(R, true), Channel(G, true), Channel(B, true), Channel(A, false));
	}
	// Compares floats exactly, so colours that convert to the same FColor can still differ here.
	constexpr bool operator==(const FLinearColor&) const = default;

	static const FLinearColor White;
	static const FLinearColor Gray;
	static const FLinearColor Black;
	static const FLinearColor Transparent;
	static const FLinearColor Red;
	static const FLinearColor Green;
	static const FLinearColor Blue;
	static const FLinearColor Yellow;
};

inline constexpr FLinearColor FLinearColor::White{1.0f, 1.0f, 1.0f};
inline constexpr FLinearColor FLinearColor::Gray{0.5f, 0.5f, 0.5f};
inline constexpr FLinearColor FLinearColor::Black{0.0f, 0.0f, 0.0f};
// The zero alpha must be written out, since the constructor would otherwise supply 1.
inline constexpr FLinearColor FLinearColor::Transparent{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr FLinearColor FLinearColor::Red{1.0f, 0.0f, 0.0f};
inline constexpr FLinearColor FLinearColor::Green{0.0f, 1.0f, 0.0f};
inline constexpr FLinearColor FLinearColor::Blue{0.0f, 0.0f, 1.0f};
inline constexpr FLinearColor FLinearColor::Yellow{1.0f, 1.0f, 0.0f};
