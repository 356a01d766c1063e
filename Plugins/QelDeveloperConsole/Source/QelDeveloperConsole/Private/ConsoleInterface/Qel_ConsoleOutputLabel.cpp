/*
 * Turns a console output message into a rich text block, coloured by its level and with its
 * category prefix in a smaller, dimmer style. FormatOutput writes the markup, MessageStyle the
 * base style, and MakeText joins them with the shared style set. The widget keeps the last message
 * and wrap setting, so that SetContent can change only what differs and RebuildWidget can start
 * from them.
 */
#include "Qel_ConsoleOutputLabel.h"

#include "Qel_ConsoleCommandLabel.h"
#include "Qel_ConsoleView.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateStyle.h"
#include "UObject/ReflectionRegistration.h"
#include "Widgets/Text/SRichTextBlock.h"

IMPLEMENT_CLASS(UQel_ConsoleOutputLabel)
{
	Class.Function(TEXT("SetContent"), &ThisClass::SetContent, TEXT("Message"), TEXT("bWrap")).Flags(FUNC_BlueprintCallable);
}

namespace
{
	// Made on first use and kept for the process; no other style set needs to find it.
	const FSlateStyleSet& OutputStyleSet()
	{
		static const TSharedRef<FSlateStyleSet> StyleSet = []
		{
			TSharedRef<FSlateStyleSet> Made = MakeShared<FSlateStyleSet>(FName(TEXT("QelConsole.Output")));
			// The name must match the tag that FormatOutput writes, or the prefix loses its style.
			Made->Set(FName(TEXT("Category")), FTextBlockStyle()
				.SetFont(FCoreStyle::GetDefaultFontStyle(FName(TEXT("Regular")), 9.0f))
				.SetColorAndOpacity(FLinearColor(0.43f, 0.55f, 0.63f, 1.0f)));
			return Made;
		}();
		return *StyleSet;
	}
}

FString QelConsole::EscapeOutputText(const FString& Text)
{
	// The same four entities as a command label's text.
	return EscapeLabelText(Text);
}

// With the category LogNet, the line "[LogNet]up" becomes "<Category>[LogNet]</>up". The message's
// own text is escaped, so that markup characters in it show as plain text.
FText QelConsole::FormatOutput(const FQel_ConsoleOutputMessage& Message)
{
	if (Message.Category.IsEmpty())
	{
		return FText::FromString(EscapeOutputText(Message.Text));
	}
	const FString Prefix = TEXT("[") + Message.Category + TEXT("]");
	TArray<FString> Lines;
	// The false keeps empty lines, so the joined text has the same line breaks as the message.
	Message.Text.ParseIntoArray(Lines, TEXT("\n"), false);
	for (FString& Line : Lines)
	{
		// Only the prefix as the log writes it, at the start of a line.
		if (Line.StartsWith(Prefix, ESearchCase::CaseSensitive))
		{
			Line = TEXT("<Category>") + EscapeOutputText(Prefix) + TEXT("</>") + EscapeOutputText(Line.RightChop(Prefix.Len()));
		}
		else
		{
			Line = EscapeOutputText(Line);
		}
	}
	return FText::FromString(FString::Join(Lines, TEXT("\n")));
}

// Used for new labels and for restyled ones, so both look the same for a given level.
FTextBlockStyle QelConsole::MessageStyle(EQel_ConsoleOutputLevel Level)
{
	return FTextBlockStyle()
		.SetFont(FCoreStyle::GetDefaultFontStyle(FName(TEXT("Regular")), 11.0f))
		.SetColorAndOpacity(UQel_ConsoleView::GetOutputColor(Level));
}

TSharedRef<SRichTextBlock> UQel_ConsoleOutputLabel::MakeText(const FQel_ConsoleOutputMessage& Message, bool bWrap)
{
	const FTextBlockStyle Style = QelConsole::MessageStyle(Message.Level);
	return SNew(SRichTextBlock)
		.Text(QelConsole::FormatOutput(Message))
		.TextStyle(&Style)
		.DecoratorStyleSet(&OutputStyleSet())
		.AutoWrapText(bWrap)
		.WrappingPolicy(ETextWrappingPolicy::AllowPerCharacterWrapping)
		.OverflowPolicy(bWrap ? ETextOverflowPolicy::Clip : ETextOverflowPolicy::Ellipsis);
}

void UQel_ConsoleOutputLabel::SetContent(const FQel_ConsoleOutputMessage& InMessage, bool bInWrap)
{
	// The engine's string equality, which ignores letter case: a change of case alone keeps what is shown.
	const bool bTextChanged = !InMessage.Text.Equals(Message.Text, ESearchCase::IgnoreCase) || !InMessage.Category.Equals(Message.Category, ESearchCase::IgnoreCase);
	// Without a Slate widget nothing is pushed, and the stored values wait for RebuildWidget.
	if (bTextChanged && RichText)
	{
		RichText->SetText(QelConsole::FormatOutput(InMessage));
	}
	if (InMessage.Level != Message.Level && RichText)
	{
		RichText->SetTextStyle(QelConsole::MessageStyle(InMessage.Level));
	}
	// Stored only after the comparisons above, which need the old message. It is stored even when
	// the text shown was kept, so a later rebuild uses the newest one.
	Message = InMessage;

	if (bInWrap != bWrap && RichText)
	{
		// The overflow policy changes along with the wrapping, to match what MakeText chooses.
		RichText->SetAutoWrapText(bInWrap);
		RichText->SetOverflowPolicy(bInWrap ? ETextOverflowPolicy::Clip : ETextOverflowPolicy::Ellipsis);
	}
	bWrap = bInWrap;
}

TSharedRef<SWidget> UQel_ConsoleOutputLabel::RebuildWidget()
{
	RichText = MakeText(Message, bWrap);
	return RichText.ToSharedRef();
}

void UQel_ConsoleOutputLabel::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	// SetContent then only stores, until the next rebuild.
	RichText.Reset();
}
