// FDetailWidgetRow: the content of a custom row of a details view. A row shows either its whole-row
// content across the full width, or its name content at the left and its value content at the right; the
// value column is at least the value's MinDesiredWidth wide. Visibility and IsEnabled are attributes, read
// by the view each frame, so a row can appear, disappear or grey out without the layout being built again.
//
//   Category.AddCustomRow(Filter)
//       .NameContent()[ SNew(STextBlock).Text(Label) ]
//       .ValueContent().MinDesiredWidth(350)[ Value ];
#pragma once

#include "CoreMinimal.h"
#include "Layout/Visibility.h"
#include "Misc/Attribute.h"
#include "Misc/Optional.h"
#include "Widgets/SWidget.h"

class FDetailWidgetRow;

// One column of a row: its widget and width limit; giving the widget hands back the row.
class FDetailWidgetDecl
{
public:
	explicit FDetailWidgetDecl(FDetailWidgetRow& InOwner) : Owner(InOwner) {}
	FDetailWidgetDecl(const FDetailWidgetDecl&) = delete;
	FDetailWidgetDecl& operator=(const FDetailWidgetDecl&) = delete;

	FDetailWidgetRow& operator[](const TSharedRef<SWidget>& InWidget)
	{
		Widget = InWidget;
		return Owner;
	}
	FDetailWidgetDecl& MinDesiredWidth(TOptional<float> InMinWidth)
	{
		MinWidth = InMinWidth;
		return *this;
	}

	// Null until given.
	TSharedPtr<SWidget> Widget;
	TOptional<float> MinWidth;

private:
	FDetailWidgetRow& Owner;
};

class FDetailWidgetRow
{
public:
	FDetailWidgetRow() : WholeRowWidget(*this), NameWidget(*this), ValueWidget(*this) {}
	FDetailWidgetRow(const FDetailWidgetRow&) = delete;
	FDetailWidgetRow& operator=(const FDetailWidgetRow&) = delete;

	FDetailWidgetDecl& WholeRowContent() { return WholeRowWidget; }
	FDetailWidgetDecl& NameContent() { return NameWidget; }
	FDetailWidgetDecl& ValueContent() { return ValueWidget; }
	FDetailWidgetRow& FilterString(const FText& InFilterString)
	{
		FilterTextString = InFilterString;
		return *this;
	}
	FDetailWidgetRow& Visibility(const TAttribute<EVisibility>& InVisibility)
	{
		VisibilityAttr = InVisibility;
		return *this;
	}
	FDetailWidgetRow& IsEnabled(const TAttribute<bool>& InIsEnabled)
	{
		IsEnabledAttr = InIsEnabled;
		return *this;
	}

	FText FilterTextString;
	TAttribute<EVisibility> VisibilityAttr = EVisibility::Visible;
	TAttribute<bool> IsEnabledAttr = true;
	FDetailWidgetDecl WholeRowWidget;
	FDetailWidgetDecl NameWidget;
	FDetailWidgetDecl ValueWidget;
};
