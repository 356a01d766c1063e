/*
 * Sorts a class's editable properties and a customization's own rows into categories. A
 * customization calls EditCategory and fills the builder it gets; each property it places is
 * recorded in Placed. Finish then puts the remaining editable properties under their metadata
 * categories and sorts the categories, so it has to run after the customization.
 */
#include "DetailLayoutBuilderImpl.h"

#include <algorithm>

namespace
{
	// What an added property that names nothing hands back.
	class FNoPropertyRow final : public IDetailPropertyRow
	{
	};
	FNoPropertyRow NoPropertyRow;
}

IDetailPropertyRow& FDetailCategoryBuilderImpl::AddProperty(FName PropertyPath)
{
	if (FProperty* Property = Layout.PlaceProperty(PropertyPath))
	{
		Entries.Add(FEntry{Property, nullptr});
	}
	return NoPropertyRow;
}

FDetailWidgetRow& FDetailCategoryBuilderImpl::AddCustomRow(const FText& FilterString)
{
	// The row lives on the heap, so the reference handed back stays good when Entries grows; Entry
	// itself is only good until the next add.
	FEntry& Entry = Entries.Add_GetRef(FEntry{nullptr, MakeUnique<FDetailWidgetRow>()});
	Entry.CustomRow->FilterString(FilterString);
	return *Entry.CustomRow;
}

IDetailCategoryBuilder& FDetailLayoutBuilderImpl::EditCategory(FName CategoryName, const FText& NewLocalizedDisplayName, ECategoryPriority::Type CategoryType)
{
	return FindOrAddCategory(CategoryName, NewLocalizedDisplayName, CategoryType, true);
}

FDetailCategoryBuilderImpl& FDetailLayoutBuilderImpl::FindOrAddCategory(FName CategoryName, const FText& DisplayName, ECategoryPriority::Type Priority, bool bCustomized)
{
	// The first request for a name settles its text, priority and customized flag; later requests
	// get the same builder and their other arguments are ignored.
	for (const TUniquePtr<FDetailCategoryBuilderImpl>& Category : Categories)
	{
		if (Category->Name == CategoryName)
		{
			return *Category;
		}
	}
	const FText Shown = DisplayName.IsEmpty() ? FText::FromName(CategoryName) : DisplayName;
	return *Categories.Add_GetRef(MakeUnique<FDetailCategoryBuilderImpl>(*this, CategoryName, Shown, Priority, bCustomized));
}

FProperty* FDetailLayoutBuilderImpl::PlaceProperty(FName PropertyName)
{
	FProperty* Property = Class ? Class->FindPropertyByName(PropertyName) : nullptr;
	// Refusing a placed property keeps it from showing in two rows.
	if (!Property || !Property->HasAnyPropertyFlags(CPF_Edit) || Placed.Contains(Property))
	{
		return nullptr;
	}
	Placed.Add(Property);
	return Property;
}

void FDetailLayoutBuilderImpl::Finish()
{
	for (TFieldIterator<FProperty> It(Class); It; ++It)
	{
		FProperty* Property = *It;
		if (!Property->HasAnyPropertyFlags(CPF_Edit) || Placed.Contains(Property))
		{
			continue;
		}
		// A property without a category shows under its class's name.
		const FString* Category = Property->FindMetaData(TEXT("Category"));
		const FName CategoryName(Category && !Category->IsEmpty() ? **Category : *Class->GetName());
		FDetailCategoryBuilderImpl& Target = FindOrAddCategory(CategoryName, FText::GetEmpty(), ECategoryPriority::Default, false);
		Placed.Add(Property);
		Target.Entries.Add(FDetailCategoryBuilderImpl::FEntry{Property, nullptr});
	}
	// A stable sort keeps creation order among equal priorities, so categories a customization
	// opened come before those Finish created.
	std::stable_sort(Categories.begin(), Categories.end(),
		[](const TUniquePtr<FDetailCategoryBuilderImpl>& A, const TUniquePtr<FDetailCategoryBuilderImpl>& B) { return A->Priority < B->Priority; });
}
