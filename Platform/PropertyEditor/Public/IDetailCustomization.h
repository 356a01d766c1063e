// IDetailCustomization: replaces the default details layout of a class. The details view asks the factory
// registered for the object's class (FPropertyEditorModule::RegisterCustomClassLayout) for a new instance each
// time it builds its layout, calls CustomizeDetails once on it, and keeps it for as long as that layout lives.
#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"

class IDetailLayoutBuilder;

class IDetailCustomization : public TSharedFromThis<IDetailCustomization>
{
public:
	virtual ~IDetailCustomization() = default;
	virtual void CustomizeDetails(IDetailLayoutBuilder& DetailBuilder) = 0;
};
