// The history-file reader on any file text: a record it takes names the file, never claims a run still
// going, never comes from a console callback, and written back as the session writes it, reads back the
// same.
#include "FuzzSupport.h"
#include "JsonObjectConverter.h"
#include "Qel_ConsolePersistence.h"
#include "Qel_ConsoleRecordStates.h"

namespace
{
	const TCHAR* const FileId = TEXT("0123456789ABCDEF0123456789ABCDEF");

	FString Written(const FQel_ConsoleRecord& Record)
	{
		FString Text;
		QEL_FUZZ_CHECK(FJsonObjectConverter::UStructToJsonObjectString(Record, Text, 0, 0, 0, nullptr, true), TEXT("a record that was read cannot be written"));
		return Text;
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const FString Text = QelFuzz::TextOf(Data, Size);
	FQel_ConsoleRecord Record;
	if (!QelConsole::ReadHistoryRecord(Text, FileId, Record))
	{
		return 0;
	}
	QEL_FUZZ_CHECK(Record.Id.Equals(FileId, ESearchCase::IgnoreCase), Record.Id);
	QEL_FUZZ_CHECK(!QelConsole::IsUnfinishedRecordState(Record.State), Record.State);
	QEL_FUZZ_CHECK(!Record.Source.Equals(TEXT("Console callback"), ESearchCase::IgnoreCase), Record.Source);

	const FString File = Written(Record);
	FQel_ConsoleRecord Again;
	QEL_FUZZ_CHECK(QelConsole::ReadHistoryRecord(File, FileId, Again), TEXT("its own file is refused:\n") + File);
	QEL_FUZZ_CHECK(Written(Again).Equals(File, ESearchCase::CaseSensitive), TEXT("read back otherwise:\n") + File);
	return 0;
}
