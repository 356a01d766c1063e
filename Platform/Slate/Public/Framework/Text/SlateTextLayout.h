// The text layout shared by the text widgets, on the fixed metrics of Fonts/FontMeasure.h (8 units per code
// point, 16 per East-Asian wide one, 16 per line).
// - Runs of text, each with the index of its style, are split into hard lines at line feeds (a carriage
//   return before one is dropped).
// - With a wrap width above 0, each hard line is wrapped greedily at spaces; the spaces at a break are
//   absorbed. A word wider than the line is broken between characters with AllowPerCharacterWrapping, else
//   it overflows on a line of its own.
// - Ellipsis (ApplyEllipsis) cuts a line wider than the given width and ends it with "…" (one cell).
// - An empty text is one empty line: it still has the line height. Left justification only.
// FSlateTextBlockLayout caches the lines of one text for the last wrap width and policy asked for, and
// paints them as one Text element per run on each line.
#pragma once

#include "CoreMinimal.h"
#include "Misc/Attribute.h"
#include "Styling/SlateTypes.h"
#include "Types/SlateEnums.h"

#include <algorithm>

class FPaintArgs;
class FSlateWindowElementList;
class FWidgetStyle;
struct FGeometry;

struct FSlateTextRun
{
	FString Text;
	int32 StyleIndex = 0;
};

struct FSlateLaidOutRun
{
	FString Text;
	int32 StyleIndex = 0;
	float X = 0.0f;
	float Width = 0.0f;
};

struct FSlateLaidOutLine
{
	TArray<FSlateLaidOutRun> Runs;
	float Width = 0.0f;

	FString GetText() const;
};

namespace SlateTextLayout
{
	inline constexpr TCHAR Ellipsis = u'\u2026';

	TArray<FSlateLaidOutLine> Layout(const TArray<FSlateTextRun>& Runs, float WrapWidth, ETextWrappingPolicy WrappingPolicy);
	FVector2D GetSize(const TArray<FSlateLaidOutLine>& Lines);
	// The line cut to fit Width, ending with the ellipsis; unchanged when it already fits.
	FSlateLaidOutLine ApplyEllipsis(const FSlateLaidOutLine& Line, float Width);
}

// How a text widget wraps: WrapTextAt above 0 wraps there at once; AutoWrapText wraps at the width the
// widget was last painted with (so its desired size follows from the next frame), the smaller of the two
// when both are on.
struct FSlateTextWrapSettings
{
	TAttribute<float> WrapTextAt = 0.0f;
	TAttribute<bool> AutoWrapText = false;
	ETextWrappingPolicy WrappingPolicy = ETextWrappingPolicy::DefaultWrapping;
	ETextOverflowPolicy OverflowPolicy = ETextOverflowPolicy::Clip;
	mutable float LastPaintedWidth = 0.0f;

	float GetWrapWidth(float ArrangedWidth) const
	{
		const float At = WrapTextAt.Get(0.0f);
		if (!AutoWrapText.Get(false) || ArrangedWidth <= 0.0f)
		{
			return At;
		}
		return At > 0.0f ? std::min(At, ArrangedWidth) : ArrangedWidth;
	}
	float GetDesiredWrapWidth() const { return GetWrapWidth(LastPaintedWidth); }

	// From a text widget's construction arguments.
	template <typename ArgumentsType>
	void Init(const ArgumentsType& InArgs)
	{
		WrapTextAt = InArgs._WrapTextAt;
		AutoWrapText = InArgs._AutoWrapText;
		WrappingPolicy = InArgs._WrappingPolicy.Get(ETextWrappingPolicy::DefaultWrapping);
		OverflowPolicy = InArgs._OverflowPolicy.Get(ETextOverflowPolicy::Clip);
	}
};

class FSlateTextBlockLayout
{
public:
	// Replaces the text and its styles when either differs; true when they did.
	bool SetContent(TArray<FSlateTextRun>&& InRuns, TArray<FTextBlockStyle>&& InStyles);
	const TArray<FSlateTextRun>& GetRuns() const { return Runs; }
	const TArray<FTextBlockStyle>& GetStyles() const { return Styles; }

	// The lines at that wrap width (0: no wrapping), laid out again only when the width, the policy or the
	// content changed.
	const TArray<FSlateLaidOutLine>& GetLines(float WrapWidth, ETextWrappingPolicy WrappingPolicy) const;

	int32 Paint(const FGeometry& AllottedGeometry, FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled,
		float WrapWidth, ETextWrappingPolicy WrappingPolicy, ETextOverflowPolicy OverflowPolicy) const;

	// What a text widget with these settings wants and paints; painting remembers the width it had.
	const TArray<FSlateLaidOutLine>& GetDesiredLines(const FSlateTextWrapSettings& Wrap) const { return GetLines(Wrap.GetDesiredWrapWidth(), Wrap.WrappingPolicy); }
	FVector2D ComputeDesiredSize(const FSlateTextWrapSettings& Wrap) const;
	int32 Paint(const FGeometry& AllottedGeometry, FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled,
		const FSlateTextWrapSettings& Wrap) const;

private:
	TArray<FSlateTextRun> Runs;
	TArray<FTextBlockStyle> Styles;
	mutable TArray<FSlateLaidOutLine> CachedLines;
	mutable float CachedWrapWidth = -1.0f;
	mutable ETextWrappingPolicy CachedPolicy = ETextWrappingPolicy::DefaultWrapping;
	mutable bool bCacheValid = false;
};
