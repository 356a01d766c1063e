/*
 * Lays out the console's preferences page and adds rows for rebinding its shortcuts, which are
 * commands and not properties of the settings object. CustomizeDetails orders the categories and
 * calls AddShortcutRow for each command it lists. A row's key selector, Clear button and Reset
 * button all end in SetShortcutSelector, which asks the command set for the change and keeps any
 * refusal in ErrorText. The error rows read that text live. Categories not named here, such as
 * Appearance, keep their default layout.
 */
#include "Qel_ConsoleEditorSettingsCustomization.h"

#include "DetailLayoutBuilder.h"
#include "Framework/Commands/UICommandInfo.h"
#include "Qel_ConsoleCommandSet.h"
#include "Qel_ConsoleCommonCommand.h"
#include "Qel_ConsoleEditorSettings.h"
#include "Styling/AppStyle.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SInputKeySelector.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

#define LOCTEXT_NAMESPACE "QelConsoleEditorSettings"

namespace
{
	constexpr float ShortcutValueWidth = 350.0f;
	// One line high, like the other rows of the page.
	const FMargin ShortcutPadding(4.0f, 0.0f);
	const FLinearColor ErrorColor(1.0f, 0.4f, 0.2f, 1.0f);

	// The command's chord as it stands whenever the selector asks; empty once the command is gone.
	TAttribute<FInputChord> LiveChord(const TSharedPtr<FUICommandInfo>& Command)
	{
		// Held weakly, so that a selector still on screen does not keep the command alive. Pin
		// then gives null, which EffectiveChord answers with an empty chord.
		const TWeakPtr<FUICommandInfo> Weak = Command;
		return TAttribute<FInputChord>::CreateLambda([Weak] { return QelConsole::EffectiveChord(Weak.Pin()); });
	}

	// A note across the whole row; a scope note sits 8 units clear of the rows above and below.
	void AddNote(IDetailCategoryBuilder& Category, const FText& FilterText, const FText& Note, bool bSpaced)
	{
		const TSharedRef<SWidget> Text = SNew(STextBlock).AutoWrapText(true).Text(Note);
		// FilterText is not displayed: it is what the page's search box matches the row against.
		Category.AddCustomRow(FilterText).WholeRowContent()[bSpaced ? TSharedRef<SWidget>(SNew(SBox).Padding(FMargin(0.0f, 8.0f))[Text]) : Text];
	}

	void AddScopeNote(IDetailCategoryBuilder& Category, const FText& Note)
	{
		// The note is its own search text, so searching for any of its words finds it.
		AddNote(Category, Note, Note, true);
	}

	// The order of Names becomes the order of the rows, and a name has to be spelled as the
	// settings class registers it.
	void AddProperties(IDetailCategoryBuilder& Category, std::initializer_list<const TCHAR*> Names)
	{
		for (const TCHAR* Name : Names)
		{
			Category.AddProperty(FName(Name));
		}
	}
}

// The instance has to be owned by a shared pointer, because the layout code calls AsShared to bind
// its callbacks.
TSharedRef<IDetailCustomization> FQel_ConsoleEditorSettingsCustomization::MakeInstance()
{
	return MakeShared<FQel_ConsoleEditorSettingsCustomization>();
}

FQel_ConsoleEditorSettingsCustomization::~FQel_ConsoleEditorSettingsCustomization() = default;

void FQel_ConsoleEditorSettingsCustomization::CustomizeDetails(IDetailLayoutBuilder& DetailBuilder)
{
	IDetailCategoryBuilder& Console = DetailBuilder.EditCategory(TEXT("Developer Console"), FText::GetEmpty(), ECategoryPriority::Important);
	Console.AddProperty(TEXT("bEnabled"));
	AddNote(Console, LOCTEXT("Restart", "Restart Required"),
		LOCTEXT("RestartHint", "Restart the editor after changing Enable Developer Console. Disabled sessions use Unreal's console without command tracking."), false);

	AddProperties(DetailBuilder.EditCategory(TEXT("Visible Panels")), {TEXT("bShowHistory"), TEXT("bShowLog"), TEXT("bShowFavourites"), TEXT("bShowCommon"), TEXT("bShowStateSummary")});
	AddProperties(DetailBuilder.EditCategory(TEXT("Console Behavior")),
		{TEXT("bAutoCloseOnExecute"), TEXT("bAutoCloseOnFocusLost"), TEXT("CommandFeedbackDuration"), TEXT("bMaximized"), TEXT("bAutoScrollToLatest"), TEXT("PanelHeight")});

	IDetailCategoryBuilder& Favourites = DetailBuilder.EditCategory(TEXT("Favourites"));
	Favourites.AddProperty(TEXT("FavouriteCommands"));
	AddNote(Favourites, LOCTEXT("FavouriteInfo", "Favourite commands and status"),
		LOCTEXT("FavouriteEditing", "Edit exact commands here. Drag entries to reorder; the first ten positions use Favourite Slot shortcuts. Changes save automatically."), false);

	// Without the command set (a commandlet, no Slate) there is nothing to bind.
	if (!FQel_ConsoleCommandSet::IsRegistered())
	{
		return;
	}
	// Rows are numbered from 0 in each layout, so selectors of an earlier one must go first.
	// ToggleConsole takes 0; with nine toggles and ten slots, the common commands start at 20.
	KeySelectors.Empty();
	const FQel_ConsoleCommandSet& Set = FQel_ConsoleCommandSet::Get();

	IDetailCategoryBuilder& Input = DetailBuilder.EditCategory(TEXT("Input"));
	AddShortcutRow(Input, Set.ToggleConsole, LOCTEXT("Shortcut", "Keyboard Shortcut"));
	Input.AddProperty(TEXT("bOverrideDefaultConsole"));

	IDetailCategoryBuilder& ConsoleUI = DetailBuilder.EditCategory(TEXT("Console UI"), LOCTEXT("ConsoleControls", "Console Controls"));
	AddScopeNote(ConsoleUI, LOCTEXT("ConsoleControlsScope", "Active only while the developer console is open."));
	// Map and slot entries are used without a null check, so the command set must have filled them
	// all before this page opens.
	for (const TPair<EQel_ConsoleUIToggle, TSharedPtr<FUICommandInfo>>& Toggle : Set.UIToggleCommands)
	{
		AddShortcutRow(ConsoleUI, Toggle.Value, Toggle.Value->GetLabel());
	}

	IDetailCategoryBuilder& Slots = DetailBuilder.EditCategory(TEXT("Favourite Slots"));
	IDetailCategoryBuilder& Common = DetailBuilder.EditCategory(TEXT("Common Commands"));
	AddScopeNote(Slots, LOCTEXT("FavouriteSlotsScope", "Active only while the developer console and its Favourites panel are open."));
	AddScopeNote(Common, LOCTEXT("CommonCommandsScope", "Active only while the developer console and its Common panel are open."));
	for (const TSharedPtr<FUICommandInfo>& Slot : Set.FavouriteSlots)
	{
		AddShortcutRow(Slots, Slot, Slot->GetLabel());
	}
	// Walks the table and not the map, so rows keep the table's order. An entry without a
	// registered command gets no row.
	for (const FQel_ConsoleCommonCommand& Entry : FQel_ConsoleCommonCommand::GetAll())
	{
		if (const TSharedPtr<FUICommandInfo> Command = Set.CommonCommandInfos.FindRef(Entry.Id))
		{
			AddShortcutRow(Common, Command, Command->GetLabel());
		}
	}

	// One error row per shortcut category, all showing the same reason, so it is seen wherever the user is.
	const TWeakPtr<IDetailCustomization> Weak = AsShared();
	// Captured weakly because the row's widgets may outlive this object; the text is then empty
	// and the row collapses. The cast is needed as AsShared yields the base type.
	const auto ErrorOf = [Weak] {
		const TSharedPtr<IDetailCustomization> Pinned = Weak.Pin();
		return Pinned ? StaticCastSharedPtr<FQel_ConsoleEditorSettingsCustomization>(Pinned)->ErrorText : FText::GetEmpty();
	};
	for (IDetailCategoryBuilder* Category : {&Input, &ConsoleUI, &Slots, &Common})
	{
		Category->AddCustomRow(LOCTEXT("ShortcutError", "Shortcut Error"))
			.Visibility(TAttribute<EVisibility>::CreateLambda([ErrorOf] { return ErrorOf().IsEmpty() ? EVisibility::Collapsed : EVisibility::Visible; }))
			.WholeRowContent()
			[
				SNew(STextBlock)
				.AutoWrapText(true)
				.ColorAndOpacity(FSlateColor(ErrorColor))
				.Text(TAttribute<FText>::CreateLambda(ErrorOf))
			];
	}
}

void FQel_ConsoleEditorSettingsCustomization::AddShortcutRow(IDetailCategoryBuilder& Category, const TSharedPtr<FUICommandInfo>& Command, const FText& Label)
{
	// The place is reserved before the widgets exist, because their callbacks capture the index;
	// the selector is stored into it at the end.
	const int32 Index = KeySelectors.AddDefaulted();
	const TSharedRef<IDetailCustomization> Self = AsShared();
	// Makes the handler for a button that applies a fixed chord. The delegate holds Self weakly
	// and the inner lambda captures only the raw pointer, so a button neither keeps this object
	// alive nor calls it once it is gone.
	const auto Click = [this, Self, Command, Index](const FInputChord& Chord) {
		return FOnClicked::CreateSPLambda(Self, [this, Command, Index, Chord] {
			SetShortcutSelector(Chord, Command, Index);
			return FReply::Handled();
		});
	};

	TSharedPtr<SInputKeySelector> Selector;
	// The row is greyed out while bEnabled is off. Clear passes an empty chord, which unbinds;
	// Reset passes the default chord, read once when the row is built.
	Category.AddCustomRow(Label)
		.IsEnabled(TAttribute<bool>::CreateLambda([] { return GetDefault<UQel_ConsoleEditorSettings>()->bEnabled; }))
		.NameContent()
		[
			SNew(STextBlock)
			.Font(FAppStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont")))
			.Text(Label)
		]
		.ValueContent()
		.MinDesiredWidth(ShortcutValueWidth)
		[
			SNew(SHorizontalBox)
			+ SHorizontalBox::Slot().FillWidth(1.0f)
			[
				SAssignNew(Selector, SInputKeySelector)
				.ButtonStyle(&FAppStyle::Get().GetWidgetStyle<FButtonStyle>(TEXT("Button")))
				.TextStyle(&FAppStyle::Get().GetWidgetStyle<FTextBlockStyle>(TEXT("NormalText")))
				.Margin(ShortcutPadding)
				.SelectedKey(LiveChord(Command))
				.KeySelectionText(LOCTEXT("Capture", "Press a shortcut..."))
				.NoKeySpecifiedText(LOCTEXT("Unbound", "Unassigned"))
				.ToolTipText(LOCTEXT("CaptureHint", "Click and press a keyboard shortcut. Escape cancels."))
				.OnKeySelected(SInputKeySelector::FOnKeySelected::CreateSP(this, &FQel_ConsoleEditorSettingsCustomization::SetShortcutSelector, Command, Index))
			]
			+ SHorizontalBox::Slot().AutoWidth().Padding(FMargin(4.0f, 0.0f))
			[
				SNew(SButton)
				.Text(LOCTEXT("Clear", "Clear"))
				.ContentPadding(ShortcutPadding)
				.OnClicked(Click(FInputChord()))
			]
			+ SHorizontalBox::Slot().AutoWidth()
			[
				SNew(SButton)
				.Text(LOCTEXT("Reset", "Reset"))
				.ContentPadding(ShortcutPadding)
				.ToolTipText(LOCTEXT("ResetHint", "Restore this shortcut's default binding."))
				.OnClicked(Click(QelConsole::DefaultChord(Command)))
			]
		];
	KeySelectors[Index] = Selector;
}

// A nested request is dropped, not queued, and leaves ErrorText as it was.
void FQel_ConsoleEditorSettingsCustomization::SetShortcutSelector(const FInputChord& Chord, TSharedPtr<FUICommandInfo> Command, int32 Index)
{
	// A change tells the binding manager's listeners, and one of them may ask for another change meanwhile.
	if (bApplyingShortcut)
	{
		return;
	}
	bApplyingShortcut = true;
	if (QelConsole::SetShortcut(Chord, Command, ErrorText) && KeySelectors.IsValidIndex(Index) && KeySelectors[Index])
	{
		// Hands the selector the live attribute again, so it keeps following the command and does
		// not stay fixed on one captured chord.
		KeySelectors[Index]->SetSelectedKey(LiveChord(Command));
	}
	// A return added above this line would leave the flag set, and later shortcut changes on this
	// page would be ignored.
	bApplyingShortcut = false;
}

#undef LOCTEXT_NAMESPACE
