/*
 * Turns markup such as <Name>text</> into a list of styled runs. Parse scans the text once and
 * gathers plain characters until it meets a complete tag pair, then hands both pieces to
 * AppendRun. Entities are decoded only there, after the tags were found, so an escaped bracket
 * never opens a tag.
 */
#include "Framework/Text/RichTextMarkupParser.h"

namespace
{
	bool IsTagNameChar(TCHAR C)
	{
		return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9') || C == u'_' || C == u'.' || C == u'-';
	}

	void AppendRun(TArray<FRichTextRun>& Runs, const FString& RawText, FName StyleName)
	{
		if (RawText.IsEmpty())
		{
			return;
		}
		FString Text = RichTextMarkup::DecodeEntities(RawText);
		// Plain neighbours are joined, while two tagged runs stay apart even if they share a
		// style.
		if (!Runs.IsEmpty() && Runs.Last().StyleName == StyleName && StyleName.IsNone())
		{
			Runs.Last().Text += Text;
			return;
		}
		Runs.Add(FRichTextRun{std::move(Text), StyleName});
	}
}

// Decodes in one pass and never reads its own output again, so &amp;lt; becomes &lt; and not a
// bracket. An ampersand that starts no known entity is kept.
FString RichTextMarkup::DecodeEntities(const FString& Text)
{
	static const struct
	{
		const TCHAR* Entity;
		TCHAR Character;
	} Entities[] = {{u"&amp;", u'&'}, {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&quot;", u'"'}};

	FString Result;
	Result.Reserve(Text.Len());
	const std::u16string_view View = Text.View();
	for (size_t Index = 0; Index < View.size();)
	{
		bool bDecoded = false;
		if (View[Index] == u'&')
		{
			for (const auto& Entry : Entities)
			{
				const std::u16string_view Entity(Entry.Entity);
				if (View.substr(Index, Entity.size()) == Entity)
				{
					Result.AppendChar(Entry.Character);
					Index += Entity.size();
					bDecoded = true;
					break;
				}
			}
		}
		if (!bDecoded)
		{
			Result.AppendChar(View[Index++]);
		}
	}
	return Result;
}

// For "a <b>c</> d" the bracket is at 2, NameEnd is 4 and Close is 6, so the runs are "a ", "c" in
// style b, and " d", with the scan going on at 9.
TArray<FRichTextRun> RichTextMarkup::Parse(const FString& Markup)
{
	TArray<FRichTextRun> Runs;
	const std::u16string_view View = Markup.View();
	FString Plain;
	size_t Index = 0;
	while (Index < View.size())
	{
		if (View[Index] == u'<')
		{
			size_t NameEnd = Index + 1;
			while (NameEnd < View.size() && IsTagNameChar(View[NameEnd]))
			{
				++NameEnd;
			}
			if (NameEnd > Index + 1 && NameEnd < View.size() && View[NameEnd] == u'>')
			{
				// The first closing mark ends the run, so tags do not nest. Without one, or
				// without a proper name, the bracket falls through and stays as text.
				const size_t Close = View.find(u"</>", NameEnd + 1);
				if (Close != std::u16string_view::npos)
				{
					AppendRun(Runs, Plain, NAME_None);
					Plain.Reset();
					const FString Name(View.substr(Index + 1, NameEnd - Index - 1));
					AppendRun(Runs, FString(View.substr(NameEnd + 1, Close - NameEnd - 1)), FName(Name));
					Index = Close + 3;
					continue;
				}
			}
		}
		Plain.AppendChar(View[Index++]);
	}
	AppendRun(Runs, Plain, NAME_None);
	return Runs;
}
