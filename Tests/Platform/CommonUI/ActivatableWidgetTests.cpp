// Activatable widgets: activation focuses the widget's desired focus target for its player, deactivation
// tells the listeners, each once.
#include "CommonActivatableWidget.h"
#include "Components/Button.h"
#include "Components/VerticalBox.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "Host/QelGameHost.h"

#include <gtest/gtest.h>

// A minimal layer whose desired focus target is a button inside a vertical box, so the test can
// tell focus on the target from focus on the layer.
UCLASS()
class UTestLayer : public UCommonActivatableWidget
{
	GENERATED_BODY(UTestLayer, UCommonActivatableWidget)

public:
	UPROPERTY()
	TObjectPtr<UButton> Target;

	void NativeOnInitialized() override
	{
		UVerticalBox* Root = WidgetTree->ConstructWidget<UVerticalBox>();
		Target = WidgetTree->ConstructWidget<UButton>();
		Root->AddChild(Target);
		WidgetTree->RootWidget = Root;
	}

protected:
	UWidget* NativeGetDesiredFocusTarget() const override { return Target; }
};

IMPLEMENT_CLASS(UTestLayer)
{
	Class.Property(TEXT("Target"), &ThisClass::Target);
}

TEST(ActivatableWidget, ActivatingFocusesTheTargetAndDeactivatingTellsOnce)
{
	FQelGameHost Host;
	FQelHostedGame& Game = Host.StartStandalone();
	UTestLayer* Layer = CreateWidget<UTestLayer>(Game.GetPlayerController());
	ASSERT_NE(Layer, nullptr);
	int32 Deactivations = 0;
	Layer->OnDeactivated().AddLambda([&Deactivations] { ++Deactivations; });

	// Remembered because the first activation must leave the focus exactly where it was.
	const TSharedPtr<SWidget> Before = FSlateApplication::Get().GetKeyboardFocusedWidget();
	Layer->ActivateWidget();
	EXPECT_TRUE(Layer->IsActivated());
	EXPECT_EQ(FSlateApplication::Get().GetKeyboardFocusedWidget(), Before) << "no Slate widget yet: nothing to focus";
	Layer->DeactivateWidget();

	// On screen the layer has Slate widgets, so the same activation can now move the focus.
	Layer->AddToPlayerScreen(3);
	Layer->ActivateWidget();
	Layer->ActivateWidget();
	EXPECT_EQ(FSlateApplication::Get().GetKeyboardFocusedWidget(), Layer->Target->GetCachedWidget());
	Layer->DeactivateWidget();
	Layer->DeactivateWidget();
	EXPECT_FALSE(Layer->IsActivated());
	// Three deactivating calls, two notifications: one before the layer is on screen and one
	// after. The repeated call finds the layer already inactive and tells nobody.
	EXPECT_EQ(Deactivations, 2);
}
