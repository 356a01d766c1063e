// ICursor: the platform's mouse cursor as the application hands it to input pre-processors each tick.
// Headless, there is no pointer device yet: the interface only gives the tick its argument.
#pragma once

class ICursor
{
public:
	virtual ~ICursor() = default;
};
