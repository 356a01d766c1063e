// The layout a details view builds before it makes any widget: the categories in their final order, each
// with its entries (a property's default rows, or a customization's row), as IDetailsView.h describes.
#pragma once

#include "CoreMinimal.h"
#include "DetailLayoutBuilder.h"
#include "UObject/UnrealType.h"

class FDetailLayoutBuilderImpl;

class FDetailCategoryBuilderImpl final : public IDetailCategoryBuilder
{
public:
	struct FEntry
	{
		// A property's default rows, or, when null, the custom row.
		FProperty* Property = nullptr;
		TUniquePtr<FDetailWidgetRow> CustomRow;
	};

	FDetailCategoryBuilderImpl(FDetailLayoutBuilderImpl& InLayout, FName InName, const FText& InDisplayName, ECategoryPriority::Type InPriority, bool bInCustomized)
		: Name(InName), DisplayName(InDisplayName), Priority(InPriority), bCustomized(bInCustomized), Layout(InLayout)
	{
	}

	IDetailPropertyRow& AddProperty(FName PropertyPath) override;
	FDetailWidgetRow& AddCustomRow(const FText& FilterString) override;

	FName Name;
	FText DisplayName;
	ECategoryPriority::Type Priority;
	bool bCustomized;
	TArray<FEntry> Entries;

private:
	FDetailLayoutBuilderImpl& Layout;
};

class FDetailLayoutBuilderImpl final : public IDetailLayoutBuilder
{
public:
	explicit FDetailLayoutBuilderImpl(const UClass* InClass) : Class(InClass) {}

	IDetailCategoryBuilder& EditCategory(FName CategoryName, const FText& NewLocalizedDisplayName, ECategoryPriority::Type CategoryType) override;

	// After the customization: the editable properties it did not place join their categories, and the
	// categories take their priority order.
	void Finish();
	const TArray<TUniquePtr<FDetailCategoryBuilderImpl>>& GetCategories() const { return Categories; }

	// The editable property of that name, marked as placed; null when there is none or it is placed already.
	FProperty* PlaceProperty(FName PropertyName);

private:
	FDetailCategoryBuilderImpl& FindOrAddCategory(FName CategoryName, const FText& DisplayName, ECategoryPriority::Type Priority, bool bCustomized);

	const UClass* Class;
	TArray<TUniquePtr<FDetailCategoryBuilderImpl>> Categories;
	TSet<const FProperty*> Placed;
};
