// SSpacer: empty space of a given size. Desired size: Size; paints nothing.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

// Keeps its size as an attribute and evaluates it at each ComputeDesiredSize call, so a bound
// getter can resize the gap without SetSize.
class SSpacer : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(SSpacer) : _Size(FVector2D::ZeroVector) {}
		SLATE_ATTRIBUTE(FVector2D, Size)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs) { SpacerSize = InArgs._Size; }

	FVector2D GetSize() const { return SpacerSize.Get(); }
	void SetSize(TAttribute<FVector2D> InSpacerSize) { SpacerSize = InSpacerSize; }

protected:
	// The layout scale is ignored: a size of (10, 4) is reported as (10, 4) at any scale.
	FVector2D ComputeDesiredSize(float) const override { return SpacerSize.Get(); }

private:
	TAttribute<FVector2D> SpacerSize;
};
