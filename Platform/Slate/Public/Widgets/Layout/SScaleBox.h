// SScaleBox: one child scaled to the box. The child keeps its desired size and gets a uniform scale:
//   None 1; ScaleToFit min(W / w, H / h); ScaleToFill max(W / w, H / h); ScaleToFitX W / w;
//   ScaleToFitY H / h; Fill: the child is stretched to the box at scale 1; UserSpecified UserSpecifiedScale.
// The scaled child is aligned in the box (centred by default). A child with no desired size is not scaled.
// Desired size: the child's.
#pragma once

#include "CoreMinimal.h"
#include "Types/SlateEnums.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class SScaleBox : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SScaleBox) : _HAlign(HAlign_Center), _VAlign(VAlign_Center), _Stretch(EStretch::ScaleToFit), _UserSpecifiedScale(1.0f) {}
		SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
		SLATE_ARGUMENT(EVerticalAlignment, VAlign)
		SLATE_ATTRIBUTE(EStretch::Type, Stretch)
		SLATE_ATTRIBUTE(float, UserSpecifiedScale)
		SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	void SetContent(const TSharedRef<SWidget>& InContent) { ChildSlot[InContent]; }
	void SetStretch(EStretch::Type InStretch) { Stretch = InStretch; }
	void SetUserSpecifiedScale(float InScale) { UserSpecifiedScale = InScale; }
	void SetHAlign(EHorizontalAlignment HAlign) { ChildSlot.SetHorizontalAlignment(HAlign); }
	void SetVAlign(EVerticalAlignment VAlign) { ChildSlot.SetVerticalAlignment(VAlign); }
	// The scale the child gets in an allotted size.
	float ComputeContentScale(const FVector2D& AllottedSize) const;

protected:
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;

private:
	TAttribute<EStretch::Type> Stretch;
	TAttribute<float> UserSpecifiedScale;
};
