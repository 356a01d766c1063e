/*
 * Collects the elements drawn during a paint pass and returns them in drawing order. The Make
 * functions append through AddElement, which stamps the current clip rect and painting widget on
 * each element. SWidget::Paint sets both around each widget's OnPaint, so they must be in place
 * before an element is made.
 */
#include "Rendering/DrawElements.h"

#include "Widgets/SWidget.h"

#include <algorithm>

// The returned reference points into the element array, so finish filling it before adding another
// element, which may move the storage.
FSlateDrawElement& FSlateWindowElementList::AddElement(FSlateDrawElement::EElementType Type, uint32 InLayer, const FPaintGeometry& PaintGeometry, ESlateDrawEffect InDrawEffects,
	const FLinearColor& InTint)
{
	FSlateDrawElement& Element = Elements.AddDefaulted_GetRef();
	Element.Type = Type;
	Element.Layer = static_cast<int32>(InLayer);
	// The element is already in the array here, so its order equals its own index.
	Element.Order = Elements.Num() - 1;
	Element.Position = PaintGeometry.DrawPosition;
	Element.Size = PaintGeometry.DrawSize;
	Element.Scale = PaintGeometry.DrawScale;
	Element.ClipRect = GetClipRect();
	Element.Tint = InTint;
	Element.DrawEffects = InDrawEffects;
	if (PaintingWidget)
	{
		Element.Widget = PaintingWidget->AsShared();
		Element.WidgetType = PaintingWidget->GetType();
		Element.WidgetTag = PaintingWidget->GetTag();
		Element.ObjectName = PaintingWidget->GetCreatorObjectName();
	}
	return Element;
}

void FSlateDrawElement::MakeBox(FSlateWindowElementList& ElementList, uint32 InLayer, const FPaintGeometry& PaintGeometry, const FSlateBrush* InBrush,
	ESlateDrawEffect InDrawEffects, const FLinearColor& InTint)
{
	// A missing brush or one with nothing to draw adds no element.
	if (!InBrush || InBrush->DrawAs == ESlateBrushDrawType::NoDrawType)
	{
		return;
	}
	FSlateDrawElement& Element = ElementList.AddElement(EElementType::Box, InLayer, PaintGeometry, InDrawEffects, InTint);
	Element.DrawType = InBrush->DrawAs;
	Element.ResourceName = InBrush->GetResourceName();
	Element.ImageSize = InBrush->ImageSize;
	Element.CornerRadius = InBrush->GetCornerRadius();
}

void FSlateDrawElement::MakeText(FSlateWindowElementList& ElementList, uint32 InLayer, const FPaintGeometry& PaintGeometry, const FString& InText,
	const FSlateFontInfo& InFontInfo, ESlateDrawEffect InDrawEffects, const FLinearColor& InTint)
{
	FSlateDrawElement& Element = ElementList.AddElement(EElementType::Text, InLayer, PaintGeometry, InDrawEffects, InTint);
	Element.Text = InText;
	Element.Font = InFontInfo;
}

// The pointers refer to the list's own storage and are no longer usable after an element is added
// or the list is reset.
TArray<const FSlateDrawElement*> FSlateWindowElementList::GetSortedElements() const
{
	TArray<const FSlateDrawElement*> Sorted;
	Sorted.Reserve(Elements.Num());
	for (const FSlateDrawElement& Element : Elements)
	{
		Sorted.Add(&Element);
	}
	// The stable sort keeps insertion order within a layer: elements on layers 1, 0, 1 come out as
	// second, first, third.
	Sorted.StableSort([](const FSlateDrawElement* A, const FSlateDrawElement* B) { return A->Layer < B->Layer; });
	return Sorted;
}

void FSlateWindowElementList::Reset()
{
	Elements.Reset();
	ClipStack.Reset();
	PaintingWidget = nullptr;
}

void FSlateWindowElementList::PushClip(const FSlateClippingZone& InClipZone)
{
	// The zone is cut to the current clip before it is stored, so a nested zone can't widen what
	// its ancestors allow.
	ClipStack.Add(GetClipRect().IntersectionWith(InClipZone.Rect));
}

void FSlateWindowElementList::PopClip()
{
	// Popping an empty stack does nothing.
	if (!ClipStack.IsEmpty())
	{
		ClipStack.Pop();
	}
}
