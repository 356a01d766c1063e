// The console window's native half: its key preview and the keys, clicks, wheel and focus it takes while the
// console is open, its clean-up and shut-down, the preferences popup, and the static functions the script
// view draws with. The input line is Qel_ConsoleInput.cpp.
#include "Qel_ConsoleView.h"

#include "Brushes/SlateImageBrush.h"
#include "Components/Button.h"
#include "Components/MenuAnchor.h"
#include "Components/Spacer.h"
#include "Components/WrapBox.h"
#include "Interfaces/IPluginManager.h"
#include "Misc/Paths.h"
#include "Qel_ConsoleCommandSet.h"
#include "Qel_ConsoleEditorSettings.h"
#include "Qel_ConsoleRecordStates.h"
#include "Qel_ConsoleSubsystem.h"
#include "Slate/SObjectWidget.h"
#include "UObject/ReflectionRegistration.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_CLASS(UQel_ConsoleView)
{
	constexpr EFunctionFlags ScriptPure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
	Class.Property(TEXT("Console"), &ThisClass::Console, CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_Transient);
	Class.Property(TEXT("SuggestionRegion"), &ThisClass::SuggestionRegion, CPF_BlueprintVisible | CPF_Transient);
	Class.Property(TEXT("HistoryRegion"), &ThisClass::HistoryRegion, CPF_BlueprintVisible | CPF_Transient);
	Class.Property(TEXT("Preferences"), &ThisClass::Preferences, CPF_Transient);
	Class.Function(TEXT("BindPreferences"), &ThisClass::BindPreferences, TEXT("Anchor"), TEXT("Button")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("LayoutToolbar"), &ThisClass::LayoutToolbar, TEXT("Toolbar"), TEXT("AlignmentGap"), TEXT("Width")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("GetUIToggleLabel"), &ThisClass::GetUIToggleLabel, TEXT("Toggle")).Flags(ScriptPure);
	Class.Function(TEXT("GetUIToggleShortcut"), &ThisClass::GetUIToggleShortcut, TEXT("Toggle")).Flags(ScriptPure);
	Class.Function(TEXT("GetFavouriteShortcut"), &ThisClass::GetFavouriteShortcut, TEXT("SlotIndex")).Flags(ScriptPure);
	Class.Function(TEXT("GetCommonShortcut"), &ThisClass::GetCommonShortcut, TEXT("Id")).Flags(ScriptPure);
	Class.Function(TEXT("GetCommonCommands"), &ThisClass::GetCommonCommands).Flags(ScriptPure);
	Class.Function(TEXT("GetOutputColor"), &ThisClass::GetOutputColor, TEXT("Level")).Flags(ScriptPure);
	Class.Function(TEXT("GetRecordOutput"), &ThisClass::GetRecordOutput, TEXT("Record"), TEXT("Offset"), TEXT("Length")).Flags(ScriptPure);
	Class.Function(TEXT("CreatePreferencesContent"), &ThisClass::CreatePreferencesContent).Flags(FUNC_Private);
	Class.Function(TEXT("HandlePreferencesClicked"), &ThisClass::HandlePreferencesClicked).Flags(FUNC_Private);
	Class.Event(TEXT("ToggleUI"), &ThisClass::ToggleUI_Implementation, TEXT("Toggle")).Flags(FUNC_BlueprintCallable);
}

IMPLEMENT_CLASS(UQel_ConsolePreferences)
{
}

UQel_ConsoleView::UQel_ConsoleView() = default;

UQel_ConsoleView::~UQel_ConsoleView()
{
	FTSTicker::GetCoreTicker().RemoveTicker(FocusLostTicker);
}

bool UQel_ConsoleView::IsConsoleOpen() const
{
	return Console && Console->bVisible;
}

bool UQel_ConsoleView::IsPreferencesOpen() const
{
	return Preferences && Preferences->IsOpen();
}

FReply UQel_ConsoleView::NativeOnPreviewKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
	// The popup and its key-capture controls get the keys while it is open.
	if (!IsConsoleOpen() || IsPreferencesOpen())
	{
		return Super::NativeOnPreviewKeyDown(InGeometry, InKeyEvent);
	}
	// A held shortcut repeats: the repeats are swallowed and act no more.
	const bool bRepeat = InKeyEvent.IsRepeat();
	if (QelConsole::MatchesConsoleShortcut(InKeyEvent))
	{
		if (!bRepeat)
		{
			Console->CloseInternal(true);
		}
		return FReply::Handled();
	}
	const EQel_ConsoleUIToggle Toggle = QelConsole::MatchUIToggle(InKeyEvent);
	if (Toggle != EQel_ConsoleUIToggle::None)
	{
		// The chord's letter must not reach the line.
		Console->SuppressShortcutCharacter();
		if (!bRepeat)
		{
			ToggleUI(Toggle);
		}
		return FReply::Handled();
	}
	FString Line;
	if (QelConsole::MatchShortcutCommand(InKeyEvent, Console, Line))
	{
		Console->SuppressShortcutCharacter();
		if (!bRepeat)
		{
			Console->Execute(Line, QelConsole::SourceConsole, false);
		}
		return FReply::Handled();
	}
	if (Console->HandleKey(InKeyEvent))
	{
		return FReply::Handled();
	}
	return Super::NativeOnPreviewKeyDown(InGeometry, InKeyEvent);
}

FReply UQel_ConsoleView::NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
	// Nothing the console's widgets leave reaches the game while it is open.
	return IsConsoleOpen() ? FReply::Handled() : Super::NativeOnKeyDown(InGeometry, InKeyEvent);
}

FReply UQel_ConsoleView::NativeOnMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	if (!IsConsoleOpen())
	{
		return Super::NativeOnMouseButtonDown(InGeometry, InMouseEvent);
	}
	Console->FocusInput();
	return FReply::Handled();
}

FReply UQel_ConsoleView::NativeOnMouseWheel(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	// A closed console scrolls nothing, like every other handler.
	if (!IsConsoleOpen())
	{
		return Super::NativeOnMouseWheel(InGeometry, InMouseEvent);
	}
	// Three rows a notch; wheel up (a positive delta) goes towards the start.
	const int32 Step = FMath::RoundToInt(InMouseEvent.GetWheelDelta() * 3.0f);
	if (SuggestionRegion && SuggestionRegion->IsHovered())
	{
		Console->SuggestionOffset = FMath::Clamp(Console->SuggestionOffset - Step, 0, FMath::Max(0, Console->GetSuggestionCount() - Console->SuggestionPageSize));
		return FReply::Handled();
	}
	if (HistoryRegion && HistoryRegion->IsHovered())
	{
		Console->HistoryOffset = FMath::Clamp(Console->HistoryOffset - Step, 0, FMath::Max(0, Console->HistoryLineCount - Console->HistoryPageSize));
		return FReply::Handled();
	}
	return Super::NativeOnMouseWheel(InGeometry, InMouseEvent);
}

void UQel_ConsoleView::NativeOnRemovedFromFocusPath(const FFocusEvent& InFocusEvent)
{
	Super::NativeOnRemovedFromFocusPath(InFocusEvent);
	if (!IsConsoleOpen() || FocusLostTicker.IsValid() || !GetDefault<UQel_ConsoleEditorSettings>()->bAutoCloseOnFocusLost)
	{
		return;
	}
	// On the next tick: focus moving from one of the view's widgets to another passes through no widget of
	// it for a moment.
	const int32 UserIndex = static_cast<int32>(InFocusEvent.GetUser());
	FocusLostTicker = FTSTicker::GetCoreTicker().AddTicker(FTickerDelegate::CreateWeakLambda(this, [this, UserIndex](float)
		{
			FocusLostTicker.Reset();
			CheckFocusLost(UserIndex);
			return false;
		}), 0.0f);
}

void UQel_ConsoleView::CheckFocusLost(int32 UserIndex)
{
	if (!GetDefault<UQel_ConsoleEditorSettings>()->bAutoCloseOnFocusLost || IsPreferencesOpen())
	{
		return;
	}
	const TSharedPtr<SWidget> Widget = GetCachedWidget();
	if (IsConsoleOpen() && (!Widget || (!Widget->HasUserFocus(UserIndex).IsSet() && !Widget->HasUserFocusedDescendants(UserIndex))))
	{
		// Focus went somewhere the player chose: it stays there.
		Console->CloseInternal(false);
	}
}

void UQel_ConsoleView::ReleaseSlateResources(bool bReleaseChildren)
{
	FTSTicker::GetCoreTicker().RemoveTicker(FocusLostTicker);
	FocusLostTicker.Reset();
	if (bReleasingSlateResources)
	{
		return;
	}
	bReleasingSlateResources = true;
	if (bReleaseChildren && WidgetTree)
	{
		// Every widget the view made, in its hierarchy or not any more (one a draw stopped asking for, a
		// popup's content), lets its Slate widget go.
		TArray<UObject*> Inner;
		GetObjectsWithOuter(WidgetTree, Inner, true);
		for (UObject* Object : Inner)
		{
			UWidget* Widget = Cast<UWidget>(Object);
			if (Widget && !Widget->HasAnyFlags(RF_FinishDestroyed))
			{
				Widget->ReleaseSlateResources(false);
			}
		}
	}
	Super::ReleaseSlateResources(bReleaseChildren);
	bReleasingSlateResources = false;
}

void UQel_ConsoleView::Shutdown()
{
	bAllowDraw = false;
	if (Preferences)
	{
		Preferences->Close();
	}
	Console = nullptr;
	SuggestionRegion = nullptr;
	HistoryRegion = nullptr;
	Preferences = nullptr;
	RemoveFromParent();
	if (const TSharedPtr<SWidget> Widget = GetCachedWidget())
	{
		StaticCastSharedPtr<SObjectWidget>(Widget)->ResetWidget();
	}
	else
	{
		ReleaseSlateResources(true);
	}
}

void UQel_ConsoleView::ToggleUI(EQel_ConsoleUIToggle Toggle)
{
	QelReflection::CallNativeEvent(this, TEXT("ToggleUI"), &ThisClass::ToggleUI_Implementation, Toggle);
}

void UQel_ConsoleView::BindPreferences(UMenuAnchor* Anchor, UButton* Button)
{
	Preferences = Anchor;
	if (Anchor)
	{
		Anchor->OnGetUserMenuContentEvent.BindUFunction(this, FName(TEXT("CreatePreferencesContent")));
	}
	if (Button)
	{
		// The popup opens on the press.
		Button->SetClickMethod(EButtonClickMethod::MouseDown);
		Button->OnClicked.AddUniqueDynamic(this, &UQel_ConsoleView::HandlePreferencesClicked);
	}
}

UUserWidget* UQel_ConsoleView::CreatePreferencesContent()
{
	if (!Preferences || !IsConsoleOpen())
	{
		return nullptr;
	}
	UQel_ConsolePreferences* Popup = Cast<UQel_ConsolePreferences>(CreateWidget<UUserWidget>(GetOwningPlayer(), Preferences->MenuClass));
	if (!Popup)
	{
		return nullptr;
	}
	Popup->OwningView = this;
	return Popup;
}

void UQel_ConsoleView::HandlePreferencesClicked()
{
	if (!Preferences || !IsConsoleOpen())
	{
		return;
	}
	// The press that just closed the popup does not open it again.
	if (Preferences->ShouldOpenDueToClick())
	{
		Preferences->Open(true);
	}
	else
	{
		Preferences->Close();
		Console->FocusInput();
	}
}

void UQel_ConsoleView::ClosePreferences()
{
	if (IsPreferencesOpen() && IsConsoleOpen())
	{
		Preferences->Close();
		Console->FocusInput();
	}
}

UQel_ConsolePreferences::UQel_ConsolePreferences()
{
	// Focus goes into the popup when it opens, so that its keys reach it.
	bIsFocusable = true;
}

FReply UQel_ConsolePreferences::NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
	// The popup's controls (a shortcut capture) see the key first.
	const FReply Reply = Super::NativeOnKeyDown(InGeometry, InKeyEvent);
	if (!Reply.IsEventHandled() && InKeyEvent.GetKey() == EKeys::Escape && OwningView.IsValid())
	{
		OwningView->ClosePreferences();
		return FReply::Handled();
	}
	return Reply;
}

namespace
{
	FSlateBrush MakeOriginBrush(const TCHAR* File)
	{
		const TSharedPtr<IPlugin> Plugin = IPluginManager::Get().FindPlugin(TEXT("QelDeveloperConsole"));
		const FString Folder = FPaths::Combine(Plugin ? Plugin->GetBaseDir() : FString(), TEXT("Resources/Icons"));
		return FSlateImageBrush(FPaths::Combine(Folder, File), FVector2D(64.0, 64.0), FLinearColor::White, ESlateBrushTileType::NoTile, ESlateBrushImageType::FullColor);
	}
}

FSlateBrush UQel_ConsoleView::GetOriginBrush(EQel_ConsoleOrigin Origin)
{
	static const FSlateBrush Project = MakeOriginBrush(TEXT("Vantrel.png"));
	static const FSlateBrush Unreal = MakeOriginBrush(TEXT("Unreal.png"));
	return Origin == EQel_ConsoleOrigin::Project ? Project : Unreal;
}

float UQel_ConsoleView::LayoutToolbar(UWrapBox* Toolbar, USpacer* AlignmentGap, float Width)
{
	if (!IsValid(Toolbar))
	{
		return 0.0f;
	}
	const float WrapWidth = FMath::Max(Width, 1.0f);
	if (!Toolbar->UseExplicitWrapSize())
	{
		Toolbar->SetExplicitWrapSize(true);
	}
	Toolbar->SetWrapSize(WrapWidth);
	const FVector2D Padding(6.0, 4.0);
	Toolbar->SetInnerSlotPadding(Padding);
	const TSharedRef<SWidget> Slate = Toolbar->TakeWidget();
	const float Scale = Toolbar->GetTickSpaceGeometry().Scale;
	Slate->SlatePrepass(Scale);

	int32 Count = 0;
	float Total = 0.0f;
	float Tallest = 0.0f;
	for (UWidget* Child : Toolbar->GetAllChildren())
	{
		if (!Child || Child->GetVisibility() == ESlateVisibility::Collapsed)
		{
			continue;
		}
		++Count;
		if (Child != AlignmentGap)
		{
			const FVector2D Desired = Child->GetDesiredSize();
			Total += static_cast<float>(Desired.X);
			Tallest = FMath::Max(Tallest, static_cast<float>(Desired.Y));
		}
	}
	if (IsValid(AlignmentGap))
	{
		const float Gaps = static_cast<float>(FMath::Max(Count - 1, 0)) * static_cast<float>(Padding.X);
		const float GapWidth = Count > 0 ? std::floor(FMath::Max(0.0f, WrapWidth - Total - Gaps)) : 0.0f;
		if (AlignmentGap->GetSize() != FVector2D(GapWidth, 0.0))
		{
			AlignmentGap->SetSize(FVector2D(GapWidth, 0.0));
			Slate->SlatePrepass(Scale);
		}
	}
	return FMath::Max(0.0f, static_cast<float>(Slate->GetDesiredSize().Y) - Tallest);
}

TArray<FQel_ConsoleCommonCommand> UQel_ConsoleView::GetCommonCommands()
{
	return FQel_ConsoleCommonCommand::GetAll();
}

FLinearColor UQel_ConsoleView::GetOutputColor(EQel_ConsoleOutputLevel Level)
{
	switch (Level)
	{
	case EQel_ConsoleOutputLevel::Warning: return FLinearColor(1.0f, 0.73f, 0.2f, 1.0f);
	case EQel_ConsoleOutputLevel::Error:
	case EQel_ConsoleOutputLevel::Fatal: return FLinearColor(1.0f, 0.45f, 0.35f, 1.0f);
	case EQel_ConsoleOutputLevel::Verbose:
	case EQel_ConsoleOutputLevel::VeryVerbose: return FLinearColor(0.5f, 0.56f, 0.63f, 1.0f);
	default: return FLinearColor(0.8f, 0.85f, 0.9f, 1.0f);
	}
}

FQel_ConsoleOutputMessage UQel_ConsoleView::GetRecordOutput(const FQel_ConsoleRecord& Record, int32 Offset, int32 Length)
{
	const int32 Start = FMath::Clamp(Offset, 0, Record.Output.Len());
	const int32 Count = FMath::Clamp(Length, 0, Record.Output.Len() - Start);
	FQel_ConsoleOutputMessage Message(Record.Output.Mid(Start, Count).Replace(TEXT("\r"), TEXT("")), EQel_ConsoleOutputLevel::Log, FString());

	// The last span that starts at or before Start; spans are ordered by their start.
	const TArray<FQel_ConsoleOutputSpan>& Spans = Record.OutputSpans;
	int32 Low = 0;
	int32 High = Spans.Num();
	while (Low < High)
	{
		const int32 Middle = Low + (High - Low) / 2;
		if (Spans[Middle].Start <= Start)
		{
			Low = Middle + 1;
		}
		else
		{
			High = Middle;
		}
	}
	// Past the end nothing is covered, whatever a span read from a file claims; its end is summed wide, as
	// such a span's start and length may each be near the largest int32.
	if (Low > 0 && Start < Record.Output.Len() && Start < static_cast<int64>(Spans[Low - 1].Start) + Spans[Low - 1].Length)
	{
		Message.Level = Spans[Low - 1].Level;
		Message.Category = Spans[Low - 1].Category;
	}
	return Message;
}
