/*
 * Keeps one customization factory per class name and creates details views, which call
 * MakeCustomization on each build to get the customization for their object's class.
 */
#include "PropertyEditorModule.h"

#include "Modules/ModuleManager.h"
#include "SDetailsView.h"
#include "UObject/Class.h"

IMPLEMENT_MODULE(FPropertyEditorModule, PropertyEditor)

void FPropertyEditorModule::ShutdownModule()
{
	ClassLayouts.Empty();
}

void FPropertyEditorModule::RegisterCustomClassLayout(FName ClassName, FOnGetDetailCustomizationInstance DetailLayoutDelegate)
{
	// Registering a name again replaces its factory.
	ClassLayouts.Add(ClassName, DetailLayoutDelegate);
}

void FPropertyEditorModule::UnregisterCustomClassLayout(FName ClassName)
{
	ClassLayouts.Remove(ClassName);
}

TSharedRef<IDetailsView> FPropertyEditorModule::CreateDetailView(const FDetailsViewArgs&)
{
	return SNew(SDetailsView);
}

TSharedPtr<IDetailCustomization> FPropertyEditorModule::MakeCustomization(const UClass* Class) const
{
	// Starts at the class itself, so the nearest registered ancestor wins; an unbound factory is
	// passed over and the search goes on up.
	for (const UClass* Each = Class; Each; Each = Each->GetSuperClass())
	{
		const FOnGetDetailCustomizationInstance* Factory = ClassLayouts.Find(Each->GetFName());
		if (Factory && Factory->IsBound())
		{
			return Factory->Execute();
		}
	}
	return nullptr;
}
