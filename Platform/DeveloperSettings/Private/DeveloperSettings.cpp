/*
 * Works out where a settings object is listed and what its section is called. The answers come
 * from the object's own class (config name, metadata, class name) and from two name fields, so a
 * derived class gets fitting values without overriding anything.
 */
#include "Engine/DeveloperSettings.h"

#include "UObject/Class.h"
#include "UObject/ReflectionRegistration.h"

IMPLEMENT_CLASS(UDeveloperSettings)
{
	Class.ClassFlags(CLASS_Abstract);
}

UDeveloperSettings::UDeveloperSettings()
	: CategoryName(TEXT("Game"))
{
}

FName UDeveloperSettings::GetContainerName() const
{
	static const FName EditorSettings(TEXT("EditorSettings"));
	static const FName EditorPerProjectUserSettings(TEXT("EditorPerProjectUserSettings"));
	const FName ConfigName = GetClass()->ClassConfigName;
	return FName(ConfigName == EditorSettings || ConfigName == EditorPerProjectUserSettings ? TEXT("Editor") : TEXT("Project"));
}

FName UDeveloperSettings::GetCategoryName() const
{
	return CategoryName;
}

FName UDeveloperSettings::GetSectionName() const
{
	// An unset SectionName is None, which selects the class name.
	return SectionName.IsNone() ? GetClass()->GetFName() : SectionName;
}

FText UDeveloperSettings::GetSectionText() const
{
	const FString* DisplayName = GetClass()->FindMetaData(TEXT("DisplayName"));
	// The fallback goes through the virtual GetSectionName(), so a class that overrides it changes
	// this text too, unless it has DisplayName metadata.
	return FText::FromString(DisplayName ? *DisplayName : GetSectionName().ToString());
}

FText UDeveloperSettings::GetSectionDescription() const
{
	const FString* ToolTip = GetClass()->FindMetaData(TEXT("ToolTip"));
	return ToolTip ? FText::FromString(*ToolTip) : FText::GetEmpty();
}
