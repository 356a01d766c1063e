// The declarative way widgets are made:
//
//   TSharedRef<SVerticalBox> Box = SNew(SVerticalBox).Tag("Rows")
//       + SVerticalBox::Slot()[ SNew(SMyWidget, RequiredArg).Label(TEXT("x")) ];
//   SAssignNew(MyWidgetPtr, SMyWidget)[ SNew(SOther) ];
//
// SNew makes the widget as a shared object, applies the arguments every widget takes (Visibility, Tag),
// then calls the widget's Construct(const FArguments&, required args...). SAssignNew also stores the new
// widget in a shared or weak pointer before it is constructed.
//
// A widget declares its arguments between SLATE_BEGIN_ARGS(SMyWidget) and SLATE_END_ARGS():
//   SLATE_ARGUMENT(Type, Name)     a plain value, _Name
//   SLATE_ATTRIBUTE(Type, Name)    a TAttribute<Type>, _Name, also settable with Name_Lambda
//   SLATE_EVENT(Delegate, Name)    a delegate, _Name, also settable with Name_Lambda
//   SLATE_NAMED_SLOT(Args, Name)   a child given as .Name()[ widget ], _Name.Widget
//   SLATE_DEFAULT_SLOT(Args, Name) the same, also given as [ widget ] on the arguments themselves
//   SLATE_SLOT_ARGUMENT(Slot, Name) slots added with + SWidgetType::Slot()[ widget ], _Name
#pragma once

#include "CoreMinimal.h"
#include "GenericPlatform/ICursor.h"
#include "Layout/Clipping.h"
#include "Layout/Visibility.h"
#include "Misc/Attribute.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SWidget.h"

#include <tuple>
#include <utility>

// Turns one chained expression into a constructed widget. The setters collect values in an
// FArguments temporary, while TSlateDecl holds the new widget and references to the required
// arguments. The operator <<= joins the two: it hands the finished FArguments to the widget, first
// to SWidgetConstruct and then to Construct, and returns the shared reference. Those references
// last only until the end of the full expression, so neither a TSlateDecl nor a NamedSlotProperty
// should be kept beyond it.
struct TAlwaysValidWidget
{
	// Starts as the shared null widget because a TSharedRef cannot be empty, so Construct can
	// place a slot the caller never filled without a check.
	TSharedRef<SWidget> Widget = SNullWidget::NullWidget;
};

// The step between .Name() and [ widget ]: it refers to the arguments object and to one slot
// inside it. Indexing returns the arguments, not the slot, so further setters can follow the
// bracket.
template <typename DeclarationType>
struct NamedSlotProperty
{
	NamedSlotProperty(DeclarationType& InOwnerDeclaration, TAlwaysValidWidget& InSlotContent)
		: OwnerDeclaration(InOwnerDeclaration), SlotContent(InSlotContent)
	{
	}

	DeclarationType& operator[](const TSharedRef<SWidget>& InChild) const
	{
		// A second [ ] on the same slot replaces the first child.
		SlotContent.Widget = InChild;
		return OwnerDeclaration;
	}

	DeclarationType& OwnerDeclaration;
	TAlwaysValidWidget& SlotContent;
};

// The arguments every widget takes.
struct FSlateBaseNamedArgs
{
	TAttribute<EVisibility> _Visibility = EVisibility::Visible;
	FName _Tag;
	TAttribute<bool> _IsEnabled = true;
	TAttribute<FText> _ToolTipText;
	TAttribute<TOptional<EMouseCursor::Type>> _Cursor;
	float _RenderOpacity = 1.0f;
	EWidgetClipping _Clipping = EWidgetClipping::Inherit;
};

// Takes the widget type so that the common setters return the widget's own FArguments. Common and
// widget-specific setters can therefore be chained in any order.
template <typename WidgetType>
struct TSlateBaseNamedArgs : public FSlateBaseNamedArgs
{
	using WidgetArgsType = typename WidgetType::FArguments;

	WidgetArgsType& Visibility(const TAttribute<EVisibility>& InVisibility)
	{
		_Visibility = InVisibility;
		return Me();
	}
	template <typename F>
	WidgetArgsType& Visibility_Lambda(F&& Functor)
	{
		_Visibility = TAttribute<EVisibility>::CreateLambda(std::forward<F>(Functor));
		return Me();
	}
	WidgetArgsType& Tag(FName InTag)
	{
		_Tag = InTag;
		return Me();
	}
	WidgetArgsType& IsEnabled(const TAttribute<bool>& InIsEnabled)
	{
		_IsEnabled = InIsEnabled;
		return Me();
	}
	WidgetArgsType& ToolTipText(const TAttribute<FText>& InToolTipText)
	{
		_ToolTipText = InToolTipText;
		return Me();
	}
	WidgetArgsType& Cursor(const TAttribute<TOptional<EMouseCursor::Type>>& InCursor)
	{
		_Cursor = InCursor;
		return Me();
	}
	WidgetArgsType& RenderOpacity(float InRenderOpacity)
	{
		_RenderOpacity = InRenderOpacity;
		return Me();
	}
	WidgetArgsType& Clipping(EWidgetClipping InClipping)
	{
		_Clipping = InClipping;
		return Me();
	}
	// The cast holds only because FArguments derives from this template instantiated with its own
	// widget type.
	WidgetArgsType& Me() { return static_cast<WidgetArgsType&>(*this); }
};

// Ends at the constructor's name, so the widget supplies the initialiser list and body, even if
// only {}. The struct stays open for the argument macros until SLATE_END_ARGS, and members
// declared after it are public.
#define SLATE_BEGIN_ARGS(InWidgetType) \
	public: \
	struct FArguments : public TSlateBaseNamedArgs<InWidgetType> \
	{ \
		using WidgetArgsType [[maybe_unused]] = FArguments; \
		using WidgetType [[maybe_unused]] = InWidgetType; \
		FArguments()

#define SLATE_END_ARGS() \
	};

// The braces value-initialise the argument, so an unset number, bool or pointer is zero, false or
// null unless the FArguments constructor sets it.
#define SLATE_ARGUMENT(ArgType, ArgName) \
	ArgType _##ArgName{}; \
	WidgetArgsType& ArgName(ArgType InArg) \
	{ \
		_##ArgName = std::move(InArg); \
		return *this; \
	}

#define SLATE_ATTRIBUTE(AttrType, AttrName) \
	TAttribute<AttrType> _##AttrName; \
	WidgetArgsType& AttrName(const TAttribute<AttrType>& InAttribute) \
	{ \
		_##AttrName = InAttribute; \
		return *this; \
	} \
	template <typename F> \
	WidgetArgsType& AttrName##_Lambda(F&& Functor) \
	{ \
		_##AttrName = TAttribute<AttrType>::CreateLambda(std::forward<F>(Functor)); \
		return *this; \
	}

#define SLATE_EVENT(DelegateName, EventName) \
	DelegateName _##EventName; \
	WidgetArgsType& EventName(const DelegateName& InDelegate) \
	{ \
		_##EventName = InDelegate; \
		return *this; \
	} \
	template <typename F> \
	WidgetArgsType& EventName##_Lambda(F&& Functor) \
	{ \
		_##EventName = DelegateName::CreateLambda(std::forward<F>(Functor)); \
		return *this; \
	}

#define SLATE_NAMED_SLOT(DeclarationType, SlotName) \
	NamedSlotProperty<DeclarationType> SlotName() \
	{ \
		return NamedSlotProperty<DeclarationType>(*this, _##SlotName); \
	} \
	TAlwaysValidWidget _##SlotName;

#define SLATE_DEFAULT_SLOT(DeclarationType, SlotName) \
	SLATE_NAMED_SLOT(DeclarationType, SlotName) \
	DeclarationType& operator[](const TSharedRef<SWidget>& InChild) \
	{ \
		_##SlotName.Widget = InChild; \
		return *this; \
	}

// Slots are kept in the order written: + Slot()[ A ] + Slot()[ B ] leaves A at index 0 and B at
// index 1. The operator is chosen by slot type, so one widget cannot declare two slot arguments of
// the same type.
#define SLATE_SLOT_ARGUMENT(SlotType, SlotName) \
	TArray<typename SlotType::FSlotArguments> _##SlotName; \
	WidgetArgsType& operator+(const typename SlotType::FSlotArguments& SlotToAdd) \
	{ \
		_##SlotName.Add(SlotToAdd); \
		return *this; \
	}

namespace RequiredArgs
{
	template <typename... ArgTypes>
	struct TRequiredArgs
	{
		// References into the SNew expression, which outlives the construction.
		std::tuple<ArgTypes&&...> Args;

		template <typename WidgetType, typename ArgumentsType>
		void CallConstruct(WidgetType& Widget, const ArgumentsType& InArgs) const
		{
			// The tuple is read as an lvalue, so every required argument reaches Construct as an
			// lvalue, even one written as a temporary.
			std::apply([&Widget, &InArgs](auto&&... Required) { Widget.Construct(InArgs, std::forward<decltype(Required)>(Required)...); }, Args);
		}
	};

	template <typename... ArgTypes>
	TRequiredArgs<ArgTypes...> MakeRequiredArgs(ArgTypes&&... InArgs)
	{
		return TRequiredArgs<ArgTypes...>{std::forward_as_tuple(std::forward<ArgTypes>(InArgs)...)};
	}
}

template <typename WidgetType, typename RequiredArgsPayloadType>
struct TSlateDecl
{
	// The widget is default-constructed here, already under shared ownership; its real setup waits
	// for Construct.
	TSlateDecl(const ANSICHAR* InType, RequiredArgsPayloadType&& InRequiredArgs)
		: Widget(MakeShared<WidgetType>()), RequiredArgs(std::move(InRequiredArgs))
	{
		Widget->SetDebugInfo(InType);
	}

	template <typename ExposeAsWidgetType>
	TSlateDecl& Expose(TSharedPtr<ExposeAsWidgetType>& OutVarToInit)
	{
		OutVarToInit = Widget;
		return *this;
	}
	template <typename ExposeAsWidgetType>
	TSlateDecl& Expose(TWeakPtr<ExposeAsWidgetType>& OutVarToInit)
	{
		// The weak form does not keep the widget alive; the reference returned by <<= must be
		// stored by someone.
		OutVarToInit = Widget;
		return *this;
	}

	TSharedRef<WidgetType> operator<<=(const typename WidgetType::FArguments& InArgs) const
	{
		// Common arguments go in first, so Construct can read or override them, for example the
		// visibility.
		Widget->SWidgetConstruct(InArgs);
		RequiredArgs.CallConstruct(*Widget, InArgs);
		return Widget;
	}

	TSharedRef<WidgetType> Widget;
	RequiredArgsPayloadType RequiredArgs;
};

template <typename WidgetType, typename RequiredArgsPayloadType>
TSlateDecl<WidgetType, RequiredArgsPayloadType> MakeTDecl(const ANSICHAR* InType, RequiredArgsPayloadType&& InRequiredArgs)
{
	return TSlateDecl<WidgetType, RequiredArgsPayloadType>(InType, std::forward<RequiredArgsPayloadType>(InRequiredArgs));
}

// <<= binds more loosely than the dot, [ ] and +, so the whole chain is applied to FArguments
// first. The right side is also evaluated first, so nested SNew children are complete before their
// parent is made. To call a method on the new widget, put the whole expression in parentheses;
// otherwise the call applies to FArguments.
#define SNew(WidgetType, ...) \
	MakeTDecl<WidgetType>(#WidgetType, RequiredArgs::MakeRequiredArgs(__VA_ARGS__)) <<= typename WidgetType::FArguments()

#define SAssignNew(ExposeAs, WidgetType, ...) \
	MakeTDecl<WidgetType>(#WidgetType, RequiredArgs::MakeRequiredArgs(__VA_ARGS__)).Expose(ExposeAs) <<= typename WidgetType::FArguments()
