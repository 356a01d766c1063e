// UWidgetTree: the widgets of one user widget. Widgets are made in the tree (it is their outer), so that
// everything a user widget made can be found from it (GetObjectsWithOuter); RootWidget is what the user
// widget shows.
#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"

UCLASS()
class UWidgetTree : public UObject
{
	GENERATED_BODY(UWidgetTree, UObject)

public:
	UPROPERTY()
	TObjectPtr<UWidget> RootWidget;

	// A widget of that class, made in this tree.
	template <typename WidgetT>
	WidgetT* ConstructWidget(TSubclassOf<UWidget> WidgetClass = WidgetT::StaticClass(), FName WidgetName = NAME_None)
	{
		return Cast<WidgetT>(ConstructWidgetOfClass(WidgetClass, WidgetName));
	}
	UWidget* ConstructWidgetOfClass(TSubclassOf<UWidget> WidgetClass, FName WidgetName = NAME_None);

	// The root and everything below it through panels, root first.
	TArray<UWidget*> GetAllWidgets() const;
};
