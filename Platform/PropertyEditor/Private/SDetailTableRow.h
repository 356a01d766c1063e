// SDetailTableRow: one row of a details view. Either one widget across the whole width, or a name column
// and a value column: the value column takes half the row, or the value's minimum width when that is more
// (never more than the row), and starts at the same x in every row of that width, so values line up. The
// name column starts Indent units in. Desired size: the columns' desired widths side by side (the value at
// least its minimum) by the taller of them.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "Layout/SlotBase.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SPanel.h"

class SDetailTableRow final : public SPanel
{
public:
	static constexpr float NameFraction = 0.5f;
	static constexpr float HorizontalPadding = 8.0f;

	SLATE_BEGIN_ARGS(SDetailTableRow) : _Indent(0.0f), _MinValueWidth(0.0f) {}
		SLATE_ARGUMENT(TSharedPtr<SWidget>, WholeRow)
		SLATE_ARGUMENT(TSharedPtr<SWidget>, Name)
		SLATE_ARGUMENT(TSharedPtr<SWidget>, Value)
		SLATE_ARGUMENT(float, Indent)
		SLATE_ARGUMENT(float, MinValueWidth)
	SLATE_END_ARGS()

	SDetailTableRow();
	void Construct(const FArguments& InArgs);

	FChildren* GetChildren() override { return &Columns; }

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;

private:
	class FColumnSlot final : public TSlotBase<FColumnSlot>
	{
	public:
		using TSlotBase<FColumnSlot>::TSlotBase;
	};

	// The x where the value column starts in a row of that width.
	float ValueStart(float Width) const;

	TPanelChildren<FColumnSlot> Columns;
	bool bWholeRow = false;
	float Indent = 0.0f;
	float MinValueWidth = 0.0f;
};
