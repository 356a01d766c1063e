/*
 * Keeps an object path as one string and cuts the package, asset and sub-object parts out of it on
 * demand, at the first colon and the first dot. An empty string is the null path: import goes
 * through SetPath, which turns None into it, and export writes None back for it.
 */
#include "PropertyText.h"
#include "UObjectInternals.h"

FSoftObjectPath::FSoftObjectPath(const UObject* Object)
{
	if (Object)
	{
		PathString = Object->GetPathName();
	}
}

void FSoftObjectPath::SetPath(const FString& Path)
{
	PathString = Path.TrimStartAndEnd();
	if (PathString.Equals(TEXT("None"), ESearchCase::IgnoreCase))
	{
		PathString.Empty();
	}
}

FString FSoftObjectPath::GetAssetPathString() const
{
	int32 Colon = INDEX_NONE;
	return PathString.FindChar(TEXT(':'), Colon) ? PathString.Left(Colon) : PathString;
}

FString FSoftObjectPath::GetLongPackageName() const
{
	if (!PathString.StartsWith(TEXT("/")))
	{
		return FString();
	}
	// Cutting at the colon first keeps dots of the sub-path out of the search: /Game/A.B:C.D
	// becomes /Game/A.B and then /Game/A.
	const FString Asset = GetAssetPathString();
	int32 Dot = INDEX_NONE;
	return Asset.FindChar(TEXT('.'), Dot) ? Asset.Left(Dot) : Asset;
}

FString FSoftObjectPath::GetAssetName() const
{
	const FString Asset = GetAssetPathString();
	int32 Dot = INDEX_NONE;
	return Asset.FindChar(TEXT('.'), Dot) ? Asset.RightChop(Dot + 1) : FString();
}

FString FSoftObjectPath::GetSubPathString() const
{
	int32 Colon = INDEX_NONE;
	return PathString.FindChar(TEXT(':'), Colon) ? PathString.RightChop(Colon + 1) : FString();
}

UObject* FSoftObjectPath::ResolveObject() const
{
	return PathString.IsEmpty() ? nullptr : StaticFindObject(nullptr, nullptr, *PathString);
}

bool FSoftObjectPath::ExportTextItem(FString& ValueStr, const FSoftObjectPath& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	const FString Text = PathString.IsEmpty() ? FString(TEXT("None")) : PathString;
	ValueStr += (PortFlags & PPF_Delimited) ? QelPropertyText::QuoteString(Text) : Text;
	return true;
}

bool FSoftObjectPath::ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText)
{
	const TCHAR* Cursor = Buffer;
	QelPropertyText::SkipWhitespace(Cursor);
	FString Value;
	if (!QelPropertyText::ReadDelimitedValue(Cursor, Value))
	{
		QelPropertyText::ReportError(ErrorText, TEXT("The quoted text is not closed"));
		return false;
	}
	int32 FirstQuote = INDEX_NONE;
	int32 LastQuote = INDEX_NONE;
	// Keeps what lies between the outer single quotes, so Class'/Game/A.B' becomes /Game/A.B. A
	// lone quote gives equal indices and leaves the text whole.
	if (Value.FindChar(TEXT('\''), FirstQuote) && Value.FindLastChar(TEXT('\''), LastQuote) && LastQuote > FirstQuote)
	{
		Value = Value.Mid(FirstQuote + 1, LastQuote - FirstQuote - 1);
	}
	SetPath(Value);
	// The caller's position moves only on success; unclosed quoted text leaves it untouched.
	Buffer = Cursor;
	return true;
}
