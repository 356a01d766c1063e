/*
 * Shows a command's name, arguments and description as one rich-text block that shrinks to the
 * width of its slot. SetContent stores the values, builds escaped markup and updates the Slate
 * widgets if they exist; RebuildWidget creates them from the stored values, so content set earlier
 * still appears. The fitting takes two layout steps: arranging learns the slot's width and asks
 * for a new layout, and the next desired size then uses that width for its scale and height.
 */
#include "Qel_ConsoleCommandLabel.h"

#include "Styling/CoreStyle.h"
#include "UObject/ReflectionRegistration.h"
#include "Widgets/Text/SRichTextBlock.h"

IMPLEMENT_CLASS(UQel_ConsoleCommandLabel)
{
	Class.Function(TEXT("SetContent"), &ThisClass::SetContent, TEXT("Label"), TEXT("Arguments"), TEXT("NameColor"), TEXT("bWrap"), TEXT("Description"))
		.Flags(FUNC_BlueprintCallable);
}

const FSlateStyleSet& QelConsole::LabelStyle()
{
	// Built on the first call and kept for the life of the program, so the returned reference and
	// the pointer given to rich-text blocks stay valid.
	static const TSharedRef<FSlateStyleSet> Style = []
	{
		const TSharedRef<FSlateStyleSet> Made = MakeShared<FSlateStyleSet>(FName(TEXT("QelConsole.CommandLabel")));
		const auto Text = [](float Size, const FLinearColor& Color)
		{
			return FTextBlockStyle().SetFont(FCoreStyle::GetDefaultFontStyle(FName(TEXT("Regular")), Size)).SetColorAndOpacity(FSlateColor(Color));
		};
		Made->Set(FName(TEXT("Name")), Text(12.0f, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f)));
		Made->Set(FName(TEXT("Description")), Text(9.0f, FLinearColor(0.34f, 0.38f, 0.43f, 1.0f)));
		Made->Set(FName(TEXT("Arguments")), Text(12.0f, FLinearColor(0.42f, 0.56f, 0.68f, 1.0f)));
		return Made;
	}();
	return *Style;
}

FString QelConsole::EscapeLabelText(const FString& Text)
{
	// "&" first, so that the entities written after it are not escaped again.
	return Text.Replace(TEXT("&"), TEXT("&amp;"), ESearchCase::CaseSensitive)
		.Replace(TEXT("<"), TEXT("&lt;"), ESearchCase::CaseSensitive)
		.Replace(TEXT(">"), TEXT("&gt;"), ESearchCase::CaseSensitive)
		.Replace(TEXT("\""), TEXT("&quot;"), ESearchCase::CaseSensitive);
}

void SConsoleFittedText::Construct(const FArguments& InArgs)
{
	Text = InArgs._Text;
	if (Text)
	{
		ChildSlot[Text.ToSharedRef()];
	}
	SetCanTick(false);
	SetClipping(EWidgetClipping::ClipToBoundsAlways);
}

// Only ever shrinks: a 250-unit text in a 200-unit slot gets 0.8, a 100-unit text stays at 1.
// Before the first arrangement no width is known and the scale is 1.
float SConsoleFittedText::FitScale(float ChildWidth) const
{
	if (FitWidth.IsSet() && ChildWidth > 0.0f)
	{
		return FMath::Min(*FitWidth / ChildWidth, 1.0f);
	}
	return 1.0f;
}

void SConsoleFittedText::SetFitting(bool bInWrap, float InLineHeight)
{
	if (bWrap == bInWrap && LineHeight == InLineHeight)
	{
		return;
	}
	bWrap = bInWrap;
	LineHeight = InLineHeight;
	// Forgetting the width makes the next arrangement set the wrapping again even if the slot has
	// not changed size.
	FitWidth.Reset();
	Invalidate(EInvalidateWidgetReason::Layout);
}

// Centres one line's worth of text. With a line height of 24, a text 20 tall at scale 0.5 gets (24
// - 10) / 2 = 7. A taller text counts as one line only: 60 tall at 0.5 gets (24 - 12) / 2 = 6, so
// its first line sits where a single line would.
float SConsoleFittedText::CentringPad(float Scale, float Height) const
{
	return FMath::Max((LineHeight - Scale * FMath::Min(Height, LineHeight)) * 0.5f, 0.0f);
}

// Never less than one line; the 60-unit text at scale 0.5 asks for 6 + 30 = 36 units.
FVector2D SConsoleFittedText::ComputeDesiredSize(float) const
{
	if (!Text)
	{
		return FVector2D(0.0, LineHeight);
	}
	const FVector2D ChildSize = Text->GetDesiredSize();
	const float Height = static_cast<float>(ChildSize.Y);
	const float Scale = FitScale(static_cast<float>(ChildSize.X));
	// No width of its own: the label takes the width its slot gives it.
	return FVector2D(0.0, FMath::Max(CentringPad(Scale, Height) + Scale * Height, LineHeight));
}

void SConsoleFittedText::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	if (!Text)
	{
		return;
	}
	const float Width = FMath::Max(static_cast<float>(AllottedGeometry.GetLocalSize().X), 0.0f);
	// Acting only on a changed width is what ends the cycle, since the invalidation below leads to
	// another arrangement.
	if (!FitWidth.IsSet() || *FitWidth != Width)
	{
		FitWidth = Width;
		// Zero turns wrapping off, so a wrapping label in a slot of no width uses 1 instead.
		Text->SetWrapTextAt(bWrap ? FMath::Max(Width, 1.0f) : 0.0f);
		// Measured again at once, so that this arrangement already scales the re-wrapped text.
		Text->SlatePrepass(AllottedGeometry.GetAccumulatedLayoutTransformScale());
		const_cast<SConsoleFittedText*>(this)->Invalidate(EInvalidateWidgetReason::Layout);
	}

	const FVector2D ChildSize = Text->GetDesiredSize();
	const float Height = static_cast<float>(ChildSize.Y);
	const float Scale = FitScale(static_cast<float>(ChildSize.X));
	// A slot of zero width gives scale 0, which would be a divisor below. Otherwise the child is
	// made wider to undo the scaling: width 200 at 0.8 gives it 250 units, which cover 200 on
	// screen units of this widget.
	if (Scale <= 0.0f)
	{
		return;
	}
	// The offset is in this widget's units, where the scaled text is Scale x Height tall: moving it by the
	// pad itself centres it in the line at every scale.
	ArrangedChildren.AddWidget(FArrangedWidget(Text.ToSharedRef(),
		AllottedGeometry.MakeChild(FVector2D(Width / Scale, Height), FSlateLayoutTransform(Scale, FVector2D(0.0, CentringPad(Scale, Height))))));
}

void UQel_ConsoleCommandLabel::SetContent(const FString& InLabel, const FString& InArguments, FLinearColor InNameColor, bool bInWrap, const FString& InDescription)
{
	// The engine's string equality, which ignores letter case: a change of case alone keeps what is shown.
	const bool bChanged = !InLabel.Equals(Label, ESearchCase::IgnoreCase) || !InArguments.Equals(Arguments, ESearchCase::IgnoreCase)
		|| !InDescription.Equals(Description, ESearchCase::IgnoreCase);
	if (bChanged)
	{
		Label = InLabel;
		Arguments = InArguments;
		Description = InDescription;

		// The description comes first on a line of its own, then the name, then two spaces and the
		// arguments without their leading blanks. The name carries no tag, so it is drawn in the
		// default text style, the one that holds NameColor.
		FString Built;
		if (!Description.IsEmpty())
		{
			Built += TEXT("<Description>") + QelConsole::EscapeLabelText(Description) + TEXT("</>");
			if (!IsDescriptionOnly())
			{
				Built += TEXT("\n");
			}
		}
		Built += QelConsole::EscapeLabelText(Label);
		if (!Arguments.IsEmpty())
		{
			Built += TEXT("  <Arguments>") + QelConsole::EscapeLabelText(Arguments.TrimStart()) + TEXT("</>");
		}
		Markup = FText::FromString(Built);
		if (RichText)
		{
			RichText->SetText(Markup);
		}
	}

	// A content change alone can also change the style, because a label that becomes
	// description-only switches to the smaller font.
	if (bChanged || InNameColor != NameColor)
	{
		NameColor = InNameColor;
		if (RichText)
		{
			RichText->SetTextStyle(MakeDefaultStyle());
		}
	}

	bWrap = bInWrap;
	if (FittedText)
	{
		FittedText->SetFitting(bWrap, WantedLineHeight());
	}
}

FTextBlockStyle UQel_ConsoleCommandLabel::MakeDefaultStyle() const
{
	const FName StyleName(IsDescriptionOnly() ? TEXT("Description") : TEXT("Name"));
	const FSlateStyleSet& Styles = QelConsole::LabelStyle();
	FTextBlockStyle Style = Styles.HasWidgetStyle<FTextBlockStyle>(StyleName) ? Styles.GetWidgetStyle<FTextBlockStyle>(StyleName) : FTextBlockStyle::GetDefault();
	Style.SetColorAndOpacity(FSlateColor(NameColor));
	return Style;
}

TSharedRef<SWidget> UQel_ConsoleCommandLabel::RebuildWidget()
{
	const FTextBlockStyle Style = MakeDefaultStyle();
	// The tag names in the markup are looked up as style names in this style set, so the two must
	// stay the same.
	RichText = SNew(SRichTextBlock).Text(Markup).TextStyle(&Style).DecoratorStyleSet(&QelConsole::LabelStyle());
	FittedText = SNew(SConsoleFittedText).Text(RichText);
	FittedText->SetFitting(bWrap, WantedLineHeight());
	return FittedText.ToSharedRef();
}

void UQel_ConsoleCommandLabel::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	// Letting go of both widgets allows Slate to destroy them. A later SetContent then only
	// updates the stored values until RebuildWidget runs again.
	RichText.Reset();
	FittedText.Reset();
}
