// UDeveloperSettings: the base of settings objects that a settings page lists under a container
// ("Project" or "Editor"), a category and a section.
//
// A settings class declares its configuration file with Class.Config(...) and flags its saved
// properties CPF_Config; its default object loads them from the file's section for the class when it is
// made, and UObject::SaveConfig writes them back (see UObject/Object.h for the text forms). The property
// metadata the page reads ("Category", "DisplayName", "ToolTip", "ClampMin", "ClampMax", "EditCondition",
// ...) lives on the properties; the section's display name and description are the class's "DisplayName"
// and "ToolTip" metadata. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

UCLASS(Abstract)
class UDeveloperSettings : public UObject
{
	GENERATED_BODY(UDeveloperSettings, UObject)

public:
	UDeveloperSettings();

	// "Editor" for classes saved in the editor's settings files, else "Project".
	virtual FName GetContainerName() const;
	// CategoryName, "Game" unless the class sets it.
	virtual FName GetCategoryName() const;
	// SectionName, else the class's name.
	virtual FName GetSectionName() const;
	// The class's "DisplayName" metadata, else the section name.
	virtual FText GetSectionText() const;
	// The class's "ToolTip" metadata, else empty.
	virtual FText GetSectionDescription() const;

protected:
	FName CategoryName;
	FName SectionName;
};
