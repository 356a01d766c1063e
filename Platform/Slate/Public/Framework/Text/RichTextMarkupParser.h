// The rich-text markup the console writes: flat runs "<Style>text</>" whose tag names a text style of the
// decorator style set, and untagged text in the block's own style. The entities &amp; &lt; &gt; &quot; are
// decoded everywhere; line feeds are kept (the layout breaks at them). No nesting: inside a run, everything
// up to the first "</>" is its text. A tag without its "</>", and any "<" that does not start a tag, are
// shown literally. A tag name is letters, digits, '_', '.' and '-'.
#pragma once

#include "CoreMinimal.h"

struct FRichTextRun
{
	FString Text;
	// None for untagged text.
	FName StyleName;
};

namespace RichTextMarkup
{
	TArray<FRichTextRun> Parse(const FString& Markup);
	FString DecodeEntities(const FString& Text);
}
