/*
 * Breaks styled text into lines, measures them, cuts them with an ellipsis and paints them. Layout
 * splits the runs at line feeds into glyphs, wraps each hard line on its own and joins
 * neighbouring glyphs of one style into runs again. FSlateTextBlockLayout keeps the result for one
 * width and wrapping policy, and painting reads its lines from there. New content must come in
 * through SetContent, which drops the kept lines.
 */
#include "Framework/Text/SlateTextLayout.h"

#include "Fonts/FontMeasure.h"
#include "Layout/Geometry.h"
#include "Rendering/DrawElements.h"
#include "Styling/WidgetStyle.h"

#include <algorithm>

namespace
{
	// One code point of a hard line with its style.
	struct FGlyph
	{
		// A surrogate pair fills both units, so wrapping can never split it.
		TCHAR Units[2] = {0, 0};
		int8 NumUnits = 1;
		int32 StyleIndex = 0;
		float Advance = 0.0f;

		// Only the blank and the tab allow a break; a no-break space counts as part of its word.
		bool IsSpace() const { return NumUnits == 1 && (Units[0] == u' ' || Units[0] == u'\t'); }
	};

	using FGlyphLine = TArray<FGlyph>;

	TArray<FGlyphLine> SplitHardLines(const TArray<FSlateTextRun>& Runs)
	{
		TArray<FGlyphLine> Lines;
		// There is a line from the start, so empty text gives one empty line and "a\n" gives two.
		// A run without a line feed continues the line of the run before it.
		Lines.AddDefaulted();
		for (const FSlateTextRun& Run : Runs)
		{
			const std::u16string_view Text = Run.Text.View();
			for (int32 Index = 0; Index < static_cast<int32>(Text.size());)
			{
				const TCHAR Unit = Text[static_cast<size_t>(Index)];
				if (Unit == u'\n')
				{
					Lines.AddDefaulted();
					++Index;
					continue;
				}
				// Drops the carriage return of a CR LF pair and leaves the line feed to the next
				// round. A lone one stays as a glyph.
				if (Unit == u'\r' && Index + 1 < static_cast<int32>(Text.size()) && Text[static_cast<size_t>(Index) + 1] == u'\n')
				{
					++Index;
					continue;
				}
				int32 NumUnits = 1;
				const uint32 CodePoint = FSlateFontMeasure::DecodeCodePoint(Text, Index, NumUnits);
				FGlyph Glyph;
				Glyph.Units[0] = Unit;
				Glyph.Units[1] = NumUnits == 2 ? Text[static_cast<size_t>(Index) + 1] : 0;
				Glyph.NumUnits = static_cast<int8>(NumUnits);
				Glyph.StyleIndex = Run.StyleIndex;
				Glyph.Advance = FSlateFontMeasure::GetCodePointAdvance(CodePoint);
				Lines.Last().Add(Glyph);
				Index += NumUnits;
			}
		}
		return Lines;
	}

	float Width(const FGlyphLine& Glyphs, int32 Begin, int32 End)
	{
		float Sum = 0.0f;
		for (int32 Index = Begin; Index < End; ++Index)
		{
			Sum += Glyphs[Index].Advance;
		}
		return Sum;
	}

	// Starts a new run wherever the style changes and places it at the width reached so far. With
	// advances of 10, "ab" in one style and "c" in another give runs at X = 0 and X = 20 and a
	// line width of 30.
	FSlateLaidOutLine ToLine(const FGlyphLine& Glyphs, int32 Begin, int32 End)
	{
		FSlateLaidOutLine Line;
		for (int32 Index = Begin; Index < End; ++Index)
		{
			const FGlyph& Glyph = Glyphs[Index];
			if (Line.Runs.IsEmpty() || Line.Runs.Last().StyleIndex != Glyph.StyleIndex)
			{
				FSlateLaidOutRun& Run = Line.Runs.AddDefaulted_GetRef();
				Run.StyleIndex = Glyph.StyleIndex;
				Run.X = Line.Width;
			}
			FSlateLaidOutRun& Run = Line.Runs.Last();
			Run.Text.AppendChars(Glyph.Units, Glyph.NumUnits);
			Run.Width += Glyph.Advance;
			Line.Width += Glyph.Advance;
		}
		return Line;
	}

	// Greedy wrapping of one hard line.
	void WrapHardLine(const FGlyphLine& Glyphs, float WrapWidth, bool bPerCharacter, TArray<FSlateLaidOutLine>& OutLines)
	{
		// The line being built is the range from Begin up to but not including End, and LineWidth
		// is its width. Each round takes some spaces and the word after them. With advances of 10
		// and a WrapWidth of 60, "aa bbb cc" fills the first line with "aa bbb", exactly 60, and
		// puts "cc" on the second.
		const int32 Count = Glyphs.Num();
		int32 Begin = 0;
		int32 End = 0;
		float LineWidth = 0.0f;
		// Closes the current line and starts an empty one at NextBegin. Glyphs between End and
		// NextBegin land on no line, which is how the spaces at a break vanish.
		auto Emit = [&](int32 NextBegin) {
			OutLines.Add(ToLine(Glyphs, Begin, End));
			Begin = NextBegin;
			End = NextBegin;
			LineWidth = 0.0f;
		};

		bool bAtHardStart = true;
		int32 Index = 0;
		while (Index < Count)
		{
			const int32 SpaceBegin = Index;
			while (Index < Count && Glyphs[Index].IsSpace())
			{
				++Index;
			}
			const int32 WordBegin = Index;
			while (Index < Count && !Glyphs[Index].IsSpace())
			{
				++Index;
			}
			const int32 WordEnd = Index;
			const float Spaces = Width(Glyphs, SpaceBegin, WordBegin);
			const float Word = Width(Glyphs, WordBegin, WordEnd);

			if (bAtHardStart)
			{
				// Spaces that open a hard line are its text.
				bAtHardStart = false;
				End = WordBegin;
				LineWidth = Spaces;
			}
			else if (WordBegin == WordEnd)
			{
				// Trailing spaces stay only while they fit.
				if (LineWidth + Spaces <= WrapWidth)
				{
					End = WordBegin;
					LineWidth += Spaces;
				}
				break;
			}
			else if (LineWidth + Spaces + Word <= WrapWidth)
			{
				End = WordBegin;
				LineWidth += Spaces;
			}
			else
			{
				// The spaces at a break are absorbed.
				Emit(WordBegin);
			}

			// Only the first word of a line can fail here; a word added after others was measured
			// together with its spaces above.
			if (LineWidth + Word <= WrapWidth)
			{
				End = WordEnd;
				LineWidth += Word;
				continue;
			}
			if (!bPerCharacter)
			{
				// True only when the hard line opened with spaces, which then get a line of their
				// own.
				if (End > Begin)
				{
					Emit(WordBegin);
				}
				// Too wide for any line: it overflows on its own.
				End = WordEnd;
				LineWidth = Word;
				continue;
			}
			for (int32 Char = WordBegin; Char < WordEnd; ++Char)
			{
				// A line takes at least one glyph, however narrow the wrap is, so no empty lines
				// are produced. With advances of 10 and a width of 25, "abcde" becomes "ab", "cd"
				// and "e".
				if (End > Begin && LineWidth + Glyphs[Char].Advance > WrapWidth)
				{
					Emit(Char);
				}
				End = Char + 1;
				LineWidth += Glyphs[Char].Advance;
			}
		}
		// Adds the line still open. For an empty hard line the loop never ran, and this gives the
		// empty line that keeps its height.
		OutLines.Add(ToLine(Glyphs, Begin, End));
	}
}

FString FSlateLaidOutLine::GetText() const
{
	FString Text;
	for (const FSlateLaidOutRun& Run : Runs)
	{
		Text += Run.Text;
	}
	return Text;
}

TArray<FSlateLaidOutLine> SlateTextLayout::Layout(const TArray<FSlateTextRun>& Runs, float WrapWidth, ETextWrappingPolicy WrappingPolicy)
{
	TArray<FSlateLaidOutLine> Lines;
	for (const FGlyphLine& Hard : SplitHardLines(Runs))
	{
		// A width of zero or less means no wrapping, so each hard line becomes one line.
		if (WrapWidth <= 0.0f)
		{
			Lines.Add(ToLine(Hard, 0, Hard.Num()));
			continue;
		}
		TArray<FSlateLaidOutLine> Wrapped;
		WrapHardLine(Hard, WrapWidth, WrappingPolicy == ETextWrappingPolicy::AllowPerCharacterWrapping, Wrapped);
		Lines.Append(std::move(Wrapped));
	}
	return Lines;
}

FVector2D SlateTextLayout::GetSize(const TArray<FSlateLaidOutLine>& Lines)
{
	float MaxWidth = 0.0f;
	for (const FSlateLaidOutLine& Line : Lines)
	{
		MaxWidth = std::max(MaxWidth, Line.Width);
	}
	// No lines still count as one, so an empty block keeps the height of a line.
	return FVector2D(MaxWidth, FSlateFontMeasure::LineHeight * std::max(1, Lines.Num()));
}

// Returns a line that fits unchanged; otherwise keeps the glyphs that leave room for the ellipsis.
// With all characters 10 wide, "abcdef" in a width of 45 has a Room of 35, keeps "abc" and ends up
// 40 wide.
FSlateLaidOutLine SlateTextLayout::ApplyEllipsis(const FSlateLaidOutLine& Line, float Width)
{
	if (Line.Width <= Width)
	{
		return Line;
	}
	FSlateLaidOutLine Cut;
	const float Room = Width - FSlateFontMeasure::CharacterWidth;
	// Not even the ellipsis fits, so the line comes back empty.
	if (Room < 0.0f)
	{
		return Cut;
	}
	int32 LastStyle = Line.Runs.IsEmpty() ? 0 : Line.Runs[0].StyleIndex;
	for (const FSlateLaidOutRun& Run : Line.Runs)
	{
		FSlateLaidOutRun Kept;
		Kept.StyleIndex = Run.StyleIndex;
		Kept.X = Cut.Width;
		const std::u16string_view Text = Run.Text.View();
		// Stays true when the whole run was taken over; false ends the outer loop too, so no
		// later, narrower glyph slips in after the cut.
		bool bFull = true;
		for (int32 Index = 0; Index < static_cast<int32>(Text.size());)
		{
			int32 Units = 1;
			const float Advance = FSlateFontMeasure::GetCodePointAdvance(FSlateFontMeasure::DecodeCodePoint(Text, Index, Units));
			if (Cut.Width + Advance > Room)
			{
				bFull = false;
				break;
			}
			Kept.Text.Append(&Text[static_cast<size_t>(Index)], Units);
			Kept.Width += Advance;
			Cut.Width += Advance;
			Index += Units;
		}
		if (!Kept.Text.IsEmpty())
		{
			LastStyle = Kept.StyleIndex;
			Cut.Runs.Add(std::move(Kept));
		}
		if (!bFull)
		{
			break;
		}
	}
	// When no text was kept, the ellipsis needs a run of its own, in the style of the line's first
	// run.
	if (Cut.Runs.IsEmpty() || Cut.Runs.Last().StyleIndex != LastStyle)
	{
		FSlateLaidOutRun& Run = Cut.Runs.AddDefaulted_GetRef();
		Run.StyleIndex = LastStyle;
		Run.X = Cut.Width;
	}
	Cut.Runs.Last().Text.AppendChar(Ellipsis);
	Cut.Runs.Last().Width += FSlateFontMeasure::CharacterWidth;
	Cut.Width += FSlateFontMeasure::CharacterWidth;
	return Cut;
}

// Returns false and keeps the laid out lines when nothing changed. The comparison minds case,
// since a change of case must show on screen.
bool FSlateTextBlockLayout::SetContent(TArray<FSlateTextRun>&& InRuns, TArray<FTextBlockStyle>&& InStyles)
{
	bool bSame = InRuns.Num() == Runs.Num() && InStyles == Styles;
	for (int32 Index = 0; bSame && Index < Runs.Num(); ++Index)
	{
		bSame = Runs[Index].StyleIndex == InRuns[Index].StyleIndex && Runs[Index].Text.Equals(InRuns[Index].Text, ESearchCase::CaseSensitive);
	}
	if (bSame)
	{
		return false;
	}
	Runs = std::move(InRuns);
	Styles = std::move(InStyles);
	bCacheValid = false;
	return true;
}

// Keeps one result only, so calls that alternate between two widths lay the text out each time.
// The reference is good until the next call with another width or policy, or until the content
// changes.
const TArray<FSlateLaidOutLine>& FSlateTextBlockLayout::GetLines(float WrapWidth, ETextWrappingPolicy WrappingPolicy) const
{
	// Negative widths also mean no wrapping, so they share the entry for zero.
	const float Wrap = std::max(0.0f, WrapWidth);
	if (!bCacheValid || CachedWrapWidth != Wrap || CachedPolicy != WrappingPolicy)
	{
		CachedLines = SlateTextLayout::Layout(Runs, Wrap, WrappingPolicy);
		CachedWrapWidth = Wrap;
		CachedPolicy = WrappingPolicy;
		bCacheValid = true;
	}
	return CachedLines;
}

int32 FSlateTextBlockLayout::Paint(const FGeometry& AllottedGeometry, FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
	bool bParentEnabled, float WrapWidth, ETextWrappingPolicy WrappingPolicy, ETextOverflowPolicy OverflowPolicy) const
{
	const TArray<FSlateLaidOutLine>& Lines = GetLines(WrapWidth, WrappingPolicy);
	const float Available = static_cast<float>(AllottedGeometry.GetLocalSize().X);
	const ESlateDrawEffect Effects = bParentEnabled ? ESlateDrawEffect::None : ESlateDrawEffect::DisabledEffect;
	for (int32 LineIndex = 0; LineIndex < Lines.Num(); ++LineIndex)
	{
		const bool bCut = OverflowPolicy == ETextOverflowPolicy::Ellipsis && Lines[LineIndex].Width > Available;
		const FSlateLaidOutLine Shown = bCut ? SlateTextLayout::ApplyEllipsis(Lines[LineIndex], Available) : FSlateLaidOutLine();
		// Refers to the cached line unless it was cut, which spares a copy of each line that fits.
		const FSlateLaidOutLine& Line = bCut ? Shown : Lines[LineIndex];
		const float Y = FSlateFontMeasure::LineHeight * LineIndex;
		for (const FSlateLaidOutRun& Run : Line.Runs)
		{
			if (Run.Text.IsEmpty())
			{
				continue;
			}
			// A style index outside the list falls back to the default style.
			const FTextBlockStyle& Style = Styles.IsValidIndex(Run.StyleIndex) ? Styles[Run.StyleIndex] : FTextBlockStyle::GetDefault();
			const FLinearColor Tint = Style.ColorAndOpacity.GetColor(InWidgetStyle) * InWidgetStyle.GetColorAndOpacityTint();
			FSlateDrawElement::MakeText(OutDrawElements, LayerId,
				AllottedGeometry.ToPaintGeometry(FVector2D(Run.Width, FSlateFontMeasure::LineHeight), FSlateLayoutTransform(FVector2D(Run.X, Y))), Run.Text, Style.Font,
				Effects, Tint);
		}
	}
	// All the text goes on the layer passed in, so no further layer is used up.
	return LayerId;
}

FVector2D FSlateTextBlockLayout::ComputeDesiredSize(const FSlateTextWrapSettings& Wrap) const
{
	return SlateTextLayout::GetSize(GetDesiredLines(Wrap));
}

int32 FSlateTextBlockLayout::Paint(const FGeometry& AllottedGeometry, FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
	bool bParentEnabled, const FSlateTextWrapSettings& Wrap) const
{
	// Recorded in the caller's settings although they come in as const; the wrap width is then
	// worked out from the width being painted.
	Wrap.LastPaintedWidth = static_cast<float>(AllottedGeometry.GetLocalSize().X);
	return Paint(AllottedGeometry, OutDrawElements, LayerId, InWidgetStyle, bParentEnabled, Wrap.GetWrapWidth(Wrap.LastPaintedWidth), Wrap.WrappingPolicy, Wrap.OverflowPolicy);
}
