/*
 * Builds the widget that shows and edits one value, a check box for a bool and a text field for
 * the rest. Neither owns the value: both hold a path and a weak pointer to the view, read through
 * GetValueText and write through CommitValue, so changes made elsewhere show up too.
 */
#include "DetailValueWidgets.h"

#include "SDetailsView.h"
#include "Styling/AppStyle.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SEditableText.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/SCompoundWidget.h"

namespace
{
	const FLinearColor FieldColor(0.01f, 0.01f, 0.012f, 1.0f);

	// A text field over one value: it shows the value whenever it does not hold the keyboard focus, commits
	// what was typed with Enter (then shows the value as stored, clamped or refused), and Escape puts the
	// value back.
	class SDetailTextValue final : public SCompoundWidget
	{
	public:
		SLATE_BEGIN_ARGS(SDetailTextValue) {}
		SLATE_END_ARGS()

		void Construct(const FArguments&, const TSharedRef<SDetailsView>& InView, const FString& InPath)
		{
			View = InView;
			Path = InPath;
			SetCanTick(true);
			ChildSlot
			[
				SNew(SBorder)
				.BorderImage(FAppStyle::GetBrush(TEXT("WhiteBrush")))
				.BorderBackgroundColor(FSlateColor(FieldColor))
				.Padding(FMargin(0.0f))
				[
					SAssignNew(Field, SEditableText)
					.Style(&FAppStyle::Get().GetWidgetStyle<FEditableTextStyle>(TEXT("NormalEditableText")))
					.Text(FText::FromString(ShownValue()))
				]
			];
		}

		void Tick(const FGeometry&, const double, const float) override
		{
			// Refreshing a focused field would overwrite half-typed text on the next tick.
			if (!Field->HasKeyboardFocus())
			{
				ShowValue();
			}
		}

		FReply OnKeyDown(const FGeometry&, const FKeyEvent& InKeyEvent) override
		{
			const TSharedPtr<SDetailsView> Pinned = View.Pin();
			// With the view gone there is nowhere to commit to, so Enter is left unhandled.
			if (InKeyEvent.GetKey() == EKeys::Enter && Pinned)
			{
				Pinned->CommitValue(Path, Field->GetText().ToString());
				ShowValue();
				return FReply::Handled();
			}
			if (InKeyEvent.GetKey() == EKeys::Escape)
			{
				ShowValue();
				return FReply::Handled();
			}
			return FReply::Unhandled();
		}

	private:
		FString ShownValue() const
		{
			const TSharedPtr<SDetailsView> Pinned = View.Pin();
			return Pinned ? Pinned->GetValueText(Path) : FString();
		}
		void ShowValue()
		{
			const FString Value = ShownValue();
			// Setting the text only on a difference spares the field a reset on every tick; the
			// compare minds case so that "abc" changing to "ABC" still shows.
			if (!Field->GetText().ToString().Equals(Value, ESearchCase::CaseSensitive))
			{
				Field->SetText(FText::FromString(Value));
			}
		}

		TWeakPtr<SDetailsView> View;
		FString Path;
		TSharedPtr<SEditableText> Field;
	};
}

namespace QelDetails
{
	TSharedRef<SWidget> MakeValueWidget(const TSharedRef<SDetailsView>& View, const FProperty& Property, const FString& Path)
	{
		// The view holds these widgets through its rows, so a strong pointer in their callbacks
		// would form a cycle and keep the view alive.
		const TWeakPtr<SDetailsView> WeakView = View;
		if (CastField<FBoolProperty>(&Property))
		{
			return SNew(SCheckBox)
				.Style(&FAppStyle::Get().GetWidgetStyle<FCheckBoxStyle>(TEXT("Checkbox")))
				.IsChecked(TAttribute<ECheckBoxState>::CreateLambda([WeakView, Path] {
					const TSharedPtr<SDetailsView> Pinned = WeakView.Pin();
					// A path that no longer resolves reads as empty text, so the box shows
					// unchecked.
					return Pinned && Pinned->GetValueText(Path) == TEXT("True") ? ECheckBoxState::Checked : ECheckBoxState::Unchecked;
				}))
				.OnCheckStateChanged(FOnCheckStateChanged::CreateLambda([WeakView, Path](ECheckBoxState State) {
					if (const TSharedPtr<SDetailsView> Pinned = WeakView.Pin())
					{
						Pinned->CommitValue(Path, State == ECheckBoxState::Checked ? TEXT("True") : TEXT("False"));
					}
				}));
		}
		return SNew(SDetailTextValue, View, Path);
	}
}
