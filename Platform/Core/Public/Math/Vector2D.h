// FVector2D: a 2D vector of doubles (sizes, positions, scales).
#pragma once

#include "CoreTypes.h"

// Every operation works component by component in double precision. The arithmetic operators
// return a new vector, while += and -= change this one and return it so that calls can be chained.
struct FVector2D
{
	double X = 0.0;
	double Y = 0.0;

	constexpr FVector2D() = default;
	constexpr FVector2D(double InX, double InY) : X(InX), Y(InY) {}

	constexpr FVector2D operator+(const FVector2D& V) const { return FVector2D(X + V.X, Y + V.Y); }
	constexpr FVector2D operator-(const FVector2D& V) const { return FVector2D(X - V.X, Y - V.Y); }
	// Not a dot product: (2, 3) * (4, 5) gives (8, 15).
	constexpr FVector2D operator*(const FVector2D& V) const { return FVector2D(X * V.X, Y * V.Y); }
	constexpr FVector2D operator*(double Scale) const { return FVector2D(X * Scale, Y * Scale); }
	constexpr FVector2D operator/(double Scale) const { return FVector2D(X / Scale, Y / Scale); }
	constexpr FVector2D operator-() const { return FVector2D(-X, -Y); }
	constexpr FVector2D& operator+=(const FVector2D& V) { X += V.X; Y += V.Y; return *this; }
	constexpr FVector2D& operator-=(const FVector2D& V) { X -= V.X; Y -= V.Y; return *this; }
	// Exact comparison with no tolerance, so results that differ only by rounding are unequal.
	constexpr bool operator==(const FVector2D&) const = default;

	// Only declared here, because the struct is still incomplete inside its own body; the
	// constexpr definitions follow it.
	static const FVector2D ZeroVector;
	static const FVector2D UnitVector;
};

inline constexpr FVector2D FVector2D::ZeroVector{0.0, 0.0};
inline constexpr FVector2D FVector2D::UnitVector{1.0, 1.0};
inline constexpr FVector2D operator*(double Scale, const FVector2D& V) { return V * Scale; }
