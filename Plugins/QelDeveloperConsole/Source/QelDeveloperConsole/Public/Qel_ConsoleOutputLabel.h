// One message of command output shown as rich text: the message's lines in the colour of its level, with the
// category prefix at the start of each line ("[LogTemp]") in a style of its own. MakeText builds that rich
// text block; the execution toast shows its output lines with it. SetContent may be called every frame: it
// pushes only what changed, comparing text and category ignoring letter case as the engine's strings do (a
// change of case alone is not redrawn). The message survives the Slate widget: a rebuilt label shows the
// last one given. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Qel_ConsoleTypes.h"
#include "Styling/SlateTypes.h"

class SRichTextBlock;

UCLASS()
class UQel_ConsoleOutputLabel : public UWidget
{
	GENERATED_BODY(UQel_ConsoleOutputLabel, UWidget)

public:
	void ReleaseSlateResources(bool bReleaseChildren) override;

	UFUNCTION(BlueprintCallable)
	void SetContent(const FQel_ConsoleOutputMessage& InMessage, bool bInWrap);

	// A new rich text block of the message: wrapped at its width with bWrap (per character inside a word
	// longer than the line), else ending an over-long line in an ellipsis.
	static TSharedRef<SRichTextBlock> MakeText(const FQel_ConsoleOutputMessage& Message, bool bWrap);

protected:
	TSharedRef<SWidget> RebuildWidget() override;

private:
	FQel_ConsoleOutputMessage Message;
	bool bWrap = false;
	TSharedPtr<SRichTextBlock> RichText;
};

namespace QelConsole
{
	// The markup of a message: its text escaped, and the category prefix picked out where a line starts with
	// it in the same letter case.
	FText FormatOutput(const FQel_ConsoleOutputMessage& Message);
	// "&", "<", ">" and the double quote as their entities, so that output is never read as markup.
	FString EscapeOutputText(const FString& Text);
	// The text style of output of that level: Regular 11 in the level's colour.
	FTextBlockStyle MessageStyle(EQel_ConsoleOutputLevel Level);
}
