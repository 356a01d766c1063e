// IDetailsView: a widget that shows the editable properties of one object, grouped in categories.
//
// Layout, built by SetObject and ForceRefresh (and again after an array gains or loses an element):
// - The customization registered for the object's class (or its nearest super class) lays out first:
//   the categories it opens, in order, with their rows. Then every other editable property (CPF_Edit)
//   of the class, in declaration order, joins the category its "Category" metadata names (a customized
//   category, after the customization's rows, or a new one in the order first seen). Categories are then
//   ordered by priority (ECategoryPriority), keeping that order within a priority.
// - Each category shows a header with its display name, then its rows.
// - Default rows: a bool is a check box; a number or any other single value is a text field committed with
//   Enter (numbers are clamped to the "ClampMin" and "ClampMax" metadata; a text that does not read as a
//   value is refused and the field shows the value again); an array is a header row with its element count
//   and an "Add" button, then one row per element ("Index [i]") with a "Remove" button; a struct is a header
//   row, then one row per editable field. Values shown are the object's, read each frame.
// - A property whose "EditCondition" metadata names a bool property (optionally after "!") is enabled only
//   while that property is true (false); the condition is read each frame.
//
// Edits: every change made through a row sets the value and calls the object's PostEditChangeProperty with
// the edited property, its member property (the property of the object that holds it: an array element or
// a struct field gives the array or the struct) and the change type (ValueSet, ArrayAdd, ArrayRemove).
// SetPropertyValueFromText is the same edit without the widget, and takes any change type, so that a test
// can send what a drag sends (Interactive).
//
// GetLayoutRecord reports the layout as it stands, its attributes read at the call. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "DetailCategoryBuilder.h"
#include "UObject/UnrealType.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class UObject;

// The engine's options for a new view; none is needed here.
struct FDetailsViewArgs
{
};

// One row of a laid-out view.
struct FDetailLayoutRowRecord
{
	enum class EKind : uint8
	{
		// A default row: Name is the property's path ("Name", "Struct.Field", "Array[2]").
		Property,
		// A customization's row: Name is its filter string.
		Custom,
	};

	EKind Kind = EKind::Property;
	FString Name;
	// The name column's text for a property row (its display name, "Index [i]" for an element).
	FText DisplayName;
	bool bEnabled = true;
	bool bVisible = true;
	// The value column's minimum width, 0 when none was asked for.
	float MinValueWidth = 0.0f;
	// The row as shown, and the content it was given or made with (null where it has none).
	TSharedPtr<SWidget> RowWidget;
	TSharedPtr<SWidget> WholeRowWidget;
	TSharedPtr<SWidget> NameWidget;
	TSharedPtr<SWidget> ValueWidget;
};

struct FDetailLayoutCategoryRecord
{
	FName Name;
	FText DisplayName;
	ECategoryPriority::Type Priority = ECategoryPriority::Default;
	// Opened by the customization.
	bool bCustomized = false;
	TArray<FDetailLayoutRowRecord> Rows;
};

struct FDetailLayoutRecord
{
	TArray<FDetailLayoutCategoryRecord> Categories;
	// How many times the layout has been built since the view was made.
	int32 BuildCount = 0;

	const FDetailLayoutCategoryRecord* FindCategory(FName Name) const;
	// The first row of that name in any category.
	const FDetailLayoutRowRecord* FindRow(const FString& Name) const;
};

class IDetailsView : public SCompoundWidget
{
public:
	// Shows the object (null shows nothing). Showing the object already shown builds again only when asked.
	virtual void SetObject(UObject* InObject, bool bForceRefresh = false) = 0;
	virtual UObject* GetObject() const = 0;
	// Builds the layout again: a new customization instance, new rows.
	virtual void ForceRefresh() = 0;

	virtual FDetailLayoutRecord GetLayoutRecord() const = 0;

	// The edit a row's widget makes: reads Text as the value of the property at PropertyPath (clamped as the
	// row clamps it), sets it and tells the object with ChangeType. False, with the reason and nothing
	// changed, when no object is shown, the path names no editable property or the text is not a value.
	[[nodiscard]] virtual bool SetPropertyValueFromText(const FString& PropertyPath, const FString& Text, EPropertyChangeType::Type ChangeType, FString& OutError) = 0;
};
