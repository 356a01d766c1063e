// FPropertyEditorModule (module "PropertyEditor"): the class layouts that customize details views, and the
// views themselves. A layout registered for a class serves that class and its subclasses (the nearest
// registered class wins); registering a class again replaces its layout. A view built before a layout was
// registered or unregistered keeps what it was built with until it builds again. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "IDetailCustomization.h"
#include "IDetailsView.h"
#include "Modules/ModuleInterface.h"

DECLARE_DELEGATE_RetVal(TSharedRef<IDetailCustomization>, FOnGetDetailCustomizationInstance);

class FPropertyEditorModule : public IModuleInterface
{
public:
	void ShutdownModule() override;

	void RegisterCustomClassLayout(FName ClassName, FOnGetDetailCustomizationInstance DetailLayoutDelegate);
	// Nothing happens for a class without a layout.
	void UnregisterCustomClassLayout(FName ClassName);
	const TMap<FName, FOnGetDetailCustomizationInstance>& GetClassNameToDetailLayoutNameMap() const { return ClassLayouts; }

	TSharedRef<IDetailsView> CreateDetailView(const FDetailsViewArgs& DetailsViewArgs);

	// A new customization for the class, from the layout of the class or its nearest super class that has
	// one; null when none has.
	TSharedPtr<IDetailCustomization> MakeCustomization(const UClass* Class) const;

private:
	TMap<FName, FOnGetDetailCustomizationInstance> ClassLayouts;
};
