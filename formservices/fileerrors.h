#pragma once

// Puts up the message for a file error by its number and returns when the box
// is closed. Numbers without a message of their own show nothing.
void ReportFileError(int errNumber);
