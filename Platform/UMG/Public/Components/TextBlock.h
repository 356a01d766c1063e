// UTextBlock: text shown as an STextBlock, with its colour, font, wrapping and overflow pushed to the live
// block when they change.
#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Fonts/SlateFontInfo.h"
#include "Styling/SlateColor.h"
#include "Types/SlateEnums.h"

class STextBlock;

UCLASS()
class UTextBlock : public UWidget
{
	GENERATED_BODY(UTextBlock, UWidget)

public:
	UTextBlock();

	FText Text;
	FSlateColor ColorAndOpacity = FLinearColor::White;
	FSlateFontInfo Font;
	bool AutoWrapText = false;
	ETextOverflowPolicy OverflowPolicy = ETextOverflowPolicy::Clip;

	FText GetText() const { return Text; }
	void SetText(FText InText);
	void SetColorAndOpacity(FSlateColor InColorAndOpacity);
	void SetFont(FSlateFontInfo InFontInfo);
	void SetAutoWrapText(bool InAutoTextWrap);
	void SetTextOverflowPolicy(ETextOverflowPolicy InOverflowPolicy);

	void SynchronizeProperties() override;
	void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
	TSharedRef<SWidget> RebuildWidget() override;

	TSharedPtr<STextBlock> MyTextBlock;
};
