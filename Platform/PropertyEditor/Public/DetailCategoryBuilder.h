// IDetailCategoryBuilder: one category of a details layout, as a customization fills it. Rows appear in
// the order they are added; a property added here is shown here only, with its default row (see
// IDetailsView.h), whatever its "Category" metadata says. Properties of the category that the
// customization does not add follow its rows with their default rows.
#pragma once

#include "CoreMinimal.h"
#include "DetailWidgetRow.h"

namespace ECategoryPriority
{
	// Categories are shown in this order; within one priority, in the order they were opened.
	enum Type : uint8
	{
		Variable = 0,
		Transform,
		Important,
		TypeSpecific,
		Default,
		Uncommon,
	};
}

// The row of a property added to a category. It offers nothing to change: the row is the default one.
class IDetailPropertyRow
{
public:
	virtual ~IDetailPropertyRow() = default;
};

class IDetailCategoryBuilder
{
public:
	virtual ~IDetailCategoryBuilder() = default;

	// The property of that name on the shown object's class; a name that names none adds no row.
	virtual IDetailPropertyRow& AddProperty(FName PropertyPath) = 0;
	// A row whose content the caller gives; the filter string is the text a search would match.
	virtual FDetailWidgetRow& AddCustomRow(const FText& FilterString) = 0;
};
