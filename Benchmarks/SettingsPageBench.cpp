// One frame of the settings page while it is shown: the console's preferences with every shortcut row (31)
// and the default rows, in the demo's 100 x 29 cells window, laid out and painted by FSlateApplication::Tick.
// Every row reads its value, edit condition and visibility each frame.
#include "Framework/Application/SlateApplication.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "Qel_ConsoleCommandSet.h"
#include "Qel_ConsoleEditorSettings.h"
#include "Qel_ConsoleEditorSettingsCustomization.h"
#include "ScopedConfigSystem.h"
#include "Widgets/SWindow.h"

#include <benchmark/benchmark.h>

static void BM_SettingsPageFrame(benchmark::State& State)
{
	FScopedConfigSystem Config;
	const bool bOwnsApplication = !FSlateApplication::IsInitialized();
	if (bOwnsApplication)
	{
		FSlateApplication::Create();
	}
	const TSharedRef<SWindow> Window = SNew(SWindow).ClientSize(FVector2D(800.0, 464.0));
	FSlateApplication::Get().AddWindow(Window);
	FQel_ConsoleCommandSet::Register();
	FPropertyEditorModule& Module = FModuleManager::LoadModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor"));
	const FName SettingsClass = UQel_ConsoleEditorSettings::StaticClass()->GetFName();
	Module.RegisterCustomClassLayout(SettingsClass, FOnGetDetailCustomizationInstance::CreateStatic(&FQel_ConsoleEditorSettingsCustomization::MakeInstance));
	TSharedRef<IDetailsView> View = Module.CreateDetailView(FDetailsViewArgs());
	Window->SetContent(View);
	View->SetObject(GetMutableDefault<UQel_ConsoleEditorSettings>());
	for (auto _ : State)
	{
		FSlateApplication::Get().Tick(1.0f / 60.0f);
	}
	State.counters["elements"] = static_cast<double>(FSlateApplication::Get().GetLastPaintedElements(Window).GetElements().Num());
	FSlateApplication::Get().DestroyWindowImmediately(Window);
	Module.UnregisterCustomClassLayout(SettingsClass);
	FQel_ConsoleCommandSet::Unregister();
	if (bOwnsApplication)
	{
		FSlateApplication::Shutdown();
	}
}
BENCHMARK(BM_SettingsPageFrame)->Unit(benchmark::kMicrosecond);
