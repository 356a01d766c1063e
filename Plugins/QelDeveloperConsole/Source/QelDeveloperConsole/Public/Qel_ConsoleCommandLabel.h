// One command as one block of rich text: its description (when there is one) on the first line, then its
// name and its argument synopsis. The text is never wider than the slot it is given: it is wrapped at the
// slot's width first (when wrapping is on), then scaled down as a whole, never up.
// - SetContent may be called every frame: it pushes to the Slate widgets only what changed. The strings
//   compare ignoring letter case, as the engine's strings do, so a change of case alone is not redrawn.
// - The content survives the Slate widgets: a rebuilt label shows the last content given.
// - SConsoleFittedText re-wraps and re-measures its text only when its width or its wrap settings change; it
//   never ticks. Its height is at least LineHeight, in which a shorter scaled text is centred.
// Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Math/Color.h"
#include "Styling/SlateStyle.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class SRichTextBlock;

class SConsoleFittedText : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SConsoleFittedText) {}
		SLATE_ARGUMENT(TSharedPtr<SRichTextBlock>, Text)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	// The scale the text of that width gets in the width last allotted: at most 1; 1 before any
	// arrangement and for a text of no width.
	float FitScale(float ChildWidth) const;
	// Either change re-wraps the text at the next arrangement.
	void SetFitting(bool bInWrap, float InLineHeight);
	bool GetWrap() const { return bWrap; }
	float GetLineHeight() const { return LineHeight; }

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;

private:
	// Room left above a text scaled by Scale of height Height, so that it sits in the middle of the line.
	float CentringPad(float Scale, float Height) const;

	// Also the content of the child slot.
	TSharedPtr<SRichTextBlock> Text;
	// The width last allotted; unset makes the next arrangement wrap again.
	mutable TOptional<float> FitWidth;
	bool bWrap = true;
	float LineHeight = 20.0f;
};

UCLASS()
class UQel_ConsoleCommandLabel : public UWidget
{
	GENERATED_BODY(UQel_ConsoleCommandLabel, UWidget)

public:
	void ReleaseSlateResources(bool bReleaseChildren) override;

	UFUNCTION(BlueprintCallable)
	void SetContent(const FString& InLabel, const FString& InArguments, FLinearColor InNameColor, bool bInWrap, const FString& InDescription = FString());

protected:
	TSharedRef<SWidget> RebuildWidget() override;

private:
	bool IsDescriptionOnly() const { return Label.IsEmpty() && Arguments.IsEmpty(); }
	// The style of untagged text: the name's (the description's for a label that is only a description)
	// in NameColor.
	FTextBlockStyle MakeDefaultStyle() const;
	float WantedLineHeight() const { return IsDescriptionOnly() ? 0.0f : 20.0f; }

	FString Label;
	FString Arguments;
	FString Description;
	FText Markup;
	FLinearColor NameColor = FLinearColor::White;
	bool bWrap = true;
	TSharedPtr<SRichTextBlock> RichText;
	TSharedPtr<SConsoleFittedText> FittedText;
};

namespace QelConsole
{
	// The style set "QelConsole.CommandLabel" of the label's tags: "Name", "Description" and "Arguments".
	// Made on the first call and kept; not registered with the style registry.
	const FSlateStyleSet& LabelStyle();
	// "&", "<", ">" and the double quote as their entities (in that order), so that text is never read as a
	// tag.
	FString EscapeLabelText(const FString& Text);
}
