// The recorded paint list. FSlateWindowElementList keeps, in call order, what widgets painted in one frame:
// Box elements (a brush: draw type, resource name, image size, corner radius) and Text elements (one line or
// run of laid-out text: its string and font). Every element has its layer, absolute position, local size and
// scale (absolute size = size × scale), final tint (linear RGBA: the tint the widget passed, already
// multiplied by its style's tint and opacity), the clip rectangle in force (clip pushes and pops are folded
// into it), and the widget that painted it (weakly, with its type, tag and the UMG object's name when it
// has one). A brush that draws nothing (NoDrawType, or null) records nothing. Consumers order by layer,
// then by call order (GetSortedElements).
#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "Layout/Geometry.h"
#include "Layout/SlateRect.h"
#include "Math/Color.h"
#include "Styling/SlateBrush.h"

class SWidget;
class SWindow;

enum class ESlateDrawEffect : uint8
{
	None = 0,
	NoBlending = 1 << 0,
	PreMultipliedAlpha = 1 << 1,
	NoGamma = 1 << 2,
	InvertAlpha = 1 << 3,
	DisabledEffect = 1 << 4,
};
ENUM_CLASS_FLAGS(ESlateDrawEffect)

struct FSlateClippingZone
{
	FSlateRect Rect;

	explicit FSlateClippingZone(const FSlateRect& InRect) : Rect(InRect) {}
	explicit FSlateClippingZone(const FGeometry& Geometry) : Rect(Geometry.GetLayoutBoundingRect()) {}
	explicit FSlateClippingZone(const FPaintGeometry& Geometry) : Rect(Geometry.DrawPosition, Geometry.DrawPosition + Geometry.GetAbsoluteSize()) {}
};

class FSlateDrawElement
{
public:
	enum class EElementType : uint8
	{
		Box,
		Text,
	};

	EElementType Type = EElementType::Box;
	int32 Layer = 0;
	// Call order within the list.
	int32 Order = 0;
	FVector2D Position;
	FVector2D Size;
	float Scale = 1.0f;
	FSlateRect ClipRect;
	FLinearColor Tint = FLinearColor::White;
	ESlateDrawEffect DrawEffects = ESlateDrawEffect::None;

	// Box.
	ESlateBrushDrawType DrawType = ESlateBrushDrawType::Box;
	FName ResourceName;
	FVector2D ImageSize;
	float CornerRadius = 0.0f;

	// Text.
	FString Text;
	FSlateFontInfo Font;

	// Who painted it.
	TWeakPtr<const SWidget> Widget;
	FName WidgetType;
	FName WidgetTag;
	FName ObjectName;

	FVector2D GetAbsoluteSize() const { return Size * Scale; }
	FSlateRect GetAbsoluteRect() const { return FSlateRect(Position, Position + GetAbsoluteSize()); }
	bool IsBox() const { return Type == EElementType::Box; }
	bool IsText() const { return Type == EElementType::Text; }

	static void MakeBox(class FSlateWindowElementList& ElementList, uint32 InLayer, const FPaintGeometry& PaintGeometry, const FSlateBrush* InBrush,
		ESlateDrawEffect InDrawEffects = ESlateDrawEffect::None, const FLinearColor& InTint = FLinearColor::White);
	static void MakeText(class FSlateWindowElementList& ElementList, uint32 InLayer, const FPaintGeometry& PaintGeometry, const FString& InText,
		const FSlateFontInfo& InFontInfo, ESlateDrawEffect InDrawEffects = ESlateDrawEffect::None, const FLinearColor& InTint = FLinearColor::White);
};

class FSlateWindowElementList
{
public:
	FSlateWindowElementList() = default;
	explicit FSlateWindowElementList(const TSharedPtr<SWindow>& InPaintWindow) : PaintWindow(InPaintWindow) {}

	TSharedPtr<SWindow> GetPaintWindow() const { return PaintWindow.Pin(); }
	const TArray<FSlateDrawElement>& GetElements() const { return Elements; }
	// Layer, then call order.
	TArray<const FSlateDrawElement*> GetSortedElements() const;
	void Reset();

	// Clips intersect with the one in force; elements outside every clip get the window's rectangle.
	void PushClip(const FSlateClippingZone& InClipZone);
	void PopClip();
	const FSlateRect& GetClipRect() const { return ClipStack.IsEmpty() ? WindowRect : ClipStack.Last(); }
	void SetWindowRect(const FSlateRect& InRect) { WindowRect = InRect; }
	const FSlateRect& GetWindowRect() const { return WindowRect; }

	// The widget whose paint is running; SWidget::Paint sets it around OnPaint.
	const SWidget* GetPaintingWidget() const { return PaintingWidget; }
	const SWidget* SetPaintingWidget(const SWidget* InWidget)
	{
		const SWidget* Previous = PaintingWidget;
		PaintingWidget = InWidget;
		return Previous;
	}

	FSlateDrawElement& AddElement(FSlateDrawElement::EElementType Type, uint32 InLayer, const FPaintGeometry& PaintGeometry, ESlateDrawEffect InDrawEffects, const FLinearColor& InTint);

private:
	TWeakPtr<SWindow> PaintWindow;
	TArray<FSlateDrawElement> Elements;
	TArray<FSlateRect> ClipStack;
	FSlateRect WindowRect{0.0, 0.0, 1.0e9, 1.0e9};
	const SWidget* PaintingWidget = nullptr;
};
