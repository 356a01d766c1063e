/*
 * Hands the UTF-8 arguments, standard input and the live front end to RunDemo, whose result
 * becomes the exit code of the process.
 */
#include "QelDemoHost.h"
#include "QelFrontEnd.h"

#include <iostream>

#include <unistd.h>

int main(int argc, char** argv)
{
	TArray<FString> Args;
	for (int Index = 1; Index < argc; ++Index)
	{
		Args.Add(FString::FromUtf8(argv[Index]));
	}
	QelGame::FDemoDescriptorLines Lines(STDIN_FILENO);
	const bool bTerminal = isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0;
	return QelGame::RunDemo(Args, Lines, std::cout, std::cerr, bTerminal, QelDemo::RunFrontEnd);
}
