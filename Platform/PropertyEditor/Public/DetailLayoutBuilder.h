// IDetailLayoutBuilder: what a customization is handed to lay out the details of one object.
#pragma once

#include "CoreMinimal.h"
#include "DetailCategoryBuilder.h"

class IDetailLayoutBuilder
{
public:
	virtual ~IDetailLayoutBuilder() = default;

	// The category of that name, made when first asked for. Its display name is NewLocalizedDisplayName, or
	// the name itself when that is empty; a later call keeps what the first gave.
	virtual IDetailCategoryBuilder& EditCategory(FName CategoryName, const FText& NewLocalizedDisplayName = FText::GetEmpty(),
		ECategoryPriority::Type CategoryType = ECategoryPriority::Default) = 0;
};
