// The JSON reader on any text: a refusal says why; what it reads stays within the nesting limit, and
// written out, condensed or pretty, it reads back as the same values; any text survives a JSON string unit
// for unit, halves of surrogate pairs included.
#include "FuzzSupport.h"
#include "Serialization/JsonSerializer.h"

namespace
{
	template <class PrintPolicy>
	FString Written(const TSharedPtr<FJsonValue>& Value)
	{
		FString Text;
		const TSharedRef<TJsonWriter<TCHAR, PrintPolicy>> Writer = TJsonWriterFactory<TCHAR, PrintPolicy>::Create(&Text);
		QEL_FUZZ_CHECK(FJsonSerializer::Serialize(Value, FString(), Writer), TEXT("a value that was read cannot be written"));
		return Text;
	}

	void CheckReadBack(const FString& Text, const FString& Condensed)
	{
		FString Error;
		const TSharedPtr<FJsonValue> Again = QelJson::Parse(Text, Error);
		QEL_FUZZ_CHECK(Again.IsValid(), TEXT("refused its own text (") + Error + TEXT("):\n") + Text);
		QEL_FUZZ_CHECK(Written<TCondensedJsonPrintPolicy<TCHAR>>(Again).Equals(Condensed, ESearchCase::CaseSensitive), TEXT("read back otherwise:\n") + Text);
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const FString Text = QelFuzz::TextOf(Data, Size);
	FString Error;
	if (const TSharedPtr<FJsonValue> Value = QelJson::Parse(Text, Error))
	{
		QEL_FUZZ_CHECK(QelJson::MeasureDepth(*Value, QelJsonMaxDepth + 1) <= QelJsonMaxDepth, TEXT("nested too deep"));
		const FString Condensed = Written<TCondensedJsonPrintPolicy<TCHAR>>(Value);
		CheckReadBack(Condensed, Condensed);
		CheckReadBack(Written<TPrettyJsonPrintPolicy<TCHAR>>(Value), Condensed);
	}
	else
	{
		QEL_FUZZ_CHECK(!Error.IsEmpty(), TEXT("refused without a reason"));
	}

	const TSharedRef<FJsonObject> Holder = MakeShared<FJsonObject>();
	Holder->SetStringField(TEXT("text"), Text);
	FString Written;
	QEL_FUZZ_CHECK(FJsonSerializer::Serialize(Holder, TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Written)), TEXT("a text cannot be written"));
	TSharedPtr<FJsonObject> Read;
	FString Kept;
	QEL_FUZZ_CHECK(FJsonSerializer::Deserialize(TJsonReaderFactory<TCHAR>::Create(Written), Read) && Read && Read->TryGetStringField(TEXT("text"), Kept)
		&& Kept.Equals(Text, ESearchCase::CaseSensitive), TEXT("a text came back otherwise:\n") + Written);
	return 0;
}
