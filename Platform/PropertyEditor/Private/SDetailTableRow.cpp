/*
 * Lays out one row as either a single widget or a name and value pair. Construct fixes the shape
 * by adding one slot or two, and the measuring and arranging code tests bWholeRow before it
 * indexes Columns, so the flag and the slot count must agree.
 */
#include "SDetailTableRow.h"

#include "Widgets/SNullWidget.h"

SDetailTableRow::SDetailTableRow() : Columns(this)
{
}

void SDetailTableRow::Construct(const FArguments& InArgs)
{
	Indent = InArgs._Indent;
	MinValueWidth = InArgs._MinValueWidth;
	bWholeRow = InArgs._WholeRow.IsValid();
	if (bWholeRow)
	{
		Columns.AddSlot().AttachWidget(InArgs._WholeRow.ToSharedRef());
		return;
	}
	// An absent side still gets a slot, since the code below reads Columns[1] in a two-column row.
	Columns.AddSlot().AttachWidget(InArgs._Name ? InArgs._Name.ToSharedRef() : SNullWidget::NullWidget);
	Columns.AddSlot().AttachWidget(InArgs._Value ? InArgs._Value.ToSharedRef() : SNullWidget::NullWidget);
}

float SDetailTableRow::ValueStart(float Width) const
{
	const float Inner = FMath::Max(0.0f, Width - 2.0f * HorizontalPadding);
	// Width 216 leaves Inner 200: a minimum of 120 beats the half share of 100, so the column
	// starts at 88. A minimum of 300 is cut to 200 and the start is 8, leaving the name no room.
	const float ValueWidth = FMath::Min(Inner, FMath::Max(MinValueWidth, Inner * (1.0f - NameFraction)));
	return HorizontalPadding + Inner - ValueWidth;
}

FVector2D SDetailTableRow::ComputeDesiredSize(float) const
{
	if (bWholeRow)
	{
		const FVector2D Whole = Columns[0].GetWidget()->GetDesiredSize();
		return FVector2D(Whole.X + 2.0 * HorizontalPadding, Whole.Y);
	}
	const FVector2D Name = Columns[0].GetWidget()->GetDesiredSize();
	const FVector2D Value = Columns[1].GetWidget()->GetDesiredSize();
	return FVector2D(2.0 * HorizontalPadding + Indent + Name.X + FMath::Max<double>(MinValueWidth, Value.X), FMath::Max(Name.Y, Value.Y));
}

void SDetailTableRow::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	const FVector2D Size = AllottedGeometry.GetLocalSize();
	const float Width = static_cast<float>(Size.X);
	if (bWholeRow)
	{
		ArrangedChildren.AddWidget(FArrangedWidget(Columns[0].GetWidget(), AllottedGeometry.MakeChild(FVector2D(HorizontalPadding, 0.0), FVector2D(FMath::Max(0.0f, Width - 2.0f * HorizontalPadding), Size.Y))));
		return;
	}
	const float Start = ValueStart(Width);
	const float NameX = HorizontalPadding + Indent;
	// A deep indent can pass Start; the name then gets zero width, not a negative one.
	ArrangedChildren.AddWidget(FArrangedWidget(Columns[0].GetWidget(), AllottedGeometry.MakeChild(FVector2D(NameX, 0.0), FVector2D(FMath::Max(0.0f, Start - NameX), Size.Y))));
	ArrangedChildren.AddWidget(FArrangedWidget(Columns[1].GetWidget(), AllottedGeometry.MakeChild(FVector2D(Start, 0.0), FVector2D(FMath::Max(0.0f, Width - HorizontalPadding - Start), Size.Y))));
}
