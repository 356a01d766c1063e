/*
 * Gives widgets their common state and default behaviour. Slots set and clear the parent link,
 * focus queries are passed to the application, and the default key handlers leave events unhandled
 * so that routing goes on. Without an application, focus queries report no focus.
 */
#include "Widgets/SWidget.h"

#include "Application/SlateApplicationBase.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SNullWidget.h"

SWidget::SWidget() = default;

SWidget::~SWidget() = default;

// SNew calls this before Construct, so a widget's own Construct can still override both values.
void SWidget::SWidgetConstruct(const FSlateBaseNamedArgs& Args)
{
	Visibility = Args._Visibility;
	Tag = Args._Tag;
}

void SWidget::SetDebugInfo(const ANSICHAR* InType)
{
	TypeOfWidget = FName(InType);
}

void SWidget::AssignParentWidget(TSharedPtr<SWidget> InParent)
{
	// The null widget sits in many slots at once; it belongs to none of them.
	if (this == &SNullWidget::NullWidget.Get())
	{
		return;
	}
	// Held weakly: the parent's slot already owns the child, and a strong link back would keep
	// both alive.
	ParentWidgetPtr = InParent;
}

bool SWidget::ConditionallyDetatchParentWidget(const SWidget* InExpectedParent)
{
	const TSharedPtr<SWidget> Parent = ParentWidgetPtr.Pin();
	// If a widget has moved from parent A to B, A's slot letting go later changes nothing. No
	// parent, or an expired one, gives false even when null is expected.
	if (Parent.Get() != InExpectedParent || !Parent)
	{
		return false;
	}
	ParentWidgetPtr.Reset();
	return true;
}

bool SWidget::HasKeyboardFocus() const
{
	// User 0 is the keyboard's user.
	return HasUserFocus(0).IsSet();
}

TOptional<EFocusCause> SWidget::HasUserFocus(int32 UserIndex) const
{
	if (!FSlateApplicationBase::IsInitialized())
	{
		return TOptional<EFocusCause>();
	}
	return FSlateApplicationBase::Get().HasUserFocus(*this, UserIndex);
}

bool SWidget::HasFocusedDescendants() const
{
	return HasUserFocusedDescendants(0);
}

bool SWidget::HasUserFocusedDescendants(int32 UserIndex) const
{
	return FSlateApplicationBase::IsInitialized() && FSlateApplicationBase::Get().HasUserFocusedDescendants(*this, UserIndex);
}

FReply SWidget::OnFocusReceived(const FGeometry&, const FFocusEvent&)
{
	return FReply::Unhandled();
}

void SWidget::OnFocusLost(const FFocusEvent&)
{
}

void SWidget::OnFocusChanging(const FWeakWidgetPath&, const FWidgetPath&, const FFocusEvent&)
{
}

FReply SWidget::OnPreviewKeyDown(const FGeometry&, const FKeyEvent&)
{
	return FReply::Unhandled();
}

FReply SWidget::OnKeyDown(const FGeometry&, const FKeyEvent&)
{
	return FReply::Unhandled();
}

FReply SWidget::OnKeyUp(const FGeometry&, const FKeyEvent&)
{
	return FReply::Unhandled();
}

FReply SWidget::OnKeyChar(const FGeometry&, const FCharacterEvent&)
{
	return FReply::Unhandled();
}
