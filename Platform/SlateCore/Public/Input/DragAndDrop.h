// Drag and drop. A widget answers OnDragDetected with FReply::Handled().BeginDragDrop(Operation); the
// application then carries the operation, paints its decorator at the cursor above everything else, sends
// OnDragEnter/OnDragLeave to the widgets the cursor enters and leaves and OnDrop, bubbling, at the button's
// release. An unhandled drop cancels. The operation learns the outcome through OnDrop.
//
// An operation declares its type with DRAG_DROP_OPERATOR_TYPE(Type, Base); IsOfType accepts its own type id
// and its bases' ids, ignoring case, and GetOperationAs gives the typed operation or null.
#pragma once

#include "CoreMinimal.h"
#include "Input/Events.h"

class SWidget;

class FDragDropOperation : public TSharedFromThis<FDragDropOperation>
{
public:
	FDragDropOperation() = default;
	virtual ~FDragDropOperation() = default;

	static const FString& GetTypeId()
	{
		static const FString Type(TEXT("FDragDropOperation"));
		return Type;
	}
	virtual bool IsOfTypeImpl(const FString& Type) const { return GetTypeId() == Type; }
	template <typename Type>
	bool IsOfType() const { return IsOfTypeImpl(Type::GetTypeId()); }

	// Makes the decorator from GetDefaultDecorator; call once the operation is filled in.
	virtual void Construct();
	virtual TSharedPtr<SWidget> GetDefaultDecorator() const { return nullptr; }
	TSharedPtr<SWidget> GetDecoratorWidget() const { return DecoratorWidget; }

	virtual void OnDrop(bool bDropWasHandled, const FPointerEvent& MouseEvent) {}
	virtual void OnDragged(const class FDragDropEvent& DragDropEvent) {}

private:
	TSharedPtr<SWidget> DecoratorWidget;
};

#define DRAG_DROP_OPERATOR_TYPE(TYPE, BASE) \
	static const FString& GetTypeId() \
	{ \
		static const FString Type(TEXT(#TYPE)); \
		return Type; \
	} \
	virtual bool IsOfTypeImpl(const FString& Type) const override { return GetTypeId() == Type || BASE::IsOfTypeImpl(Type); }

class FDragDropEvent : public FPointerEvent
{
public:
	FDragDropEvent(const FPointerEvent& InMouseEvent, const TSharedPtr<FDragDropOperation>& InContent) : FPointerEvent(InMouseEvent), Content(InContent) {}

	TSharedPtr<FDragDropOperation> GetOperation() const { return Content; }
	template <typename OperationType>
	TSharedPtr<OperationType> GetOperationAs() const
	{
		return Content && Content->IsOfType<OperationType>() ? StaticCastSharedPtr<OperationType>(Content) : TSharedPtr<OperationType>();
	}

private:
	TSharedPtr<FDragDropOperation> Content;
};

// Why a widget lost the mouse capture is not told; the event names the pointer.
class FCaptureLostEvent
{
public:
	FCaptureLostEvent() = default;
	FCaptureLostEvent(uint32 InUserIndex, uint32 InPointerIndex) : UserIndex(InUserIndex), PointerIndex(InPointerIndex) {}
	uint32 UserIndex = 0;
	uint32 PointerIndex = 0;
};
