#pragma once

// Settles what Qt reads from the environment as it starts; CWinApp::Run calls it before
// creating the application, as must anything else that creates one for the windows.
void PrepareEnvironment();

// Gives the connection to the X server room for a full-screen frame, so that the program
// does not wait for the server to read it. CWinApp::Run calls it once the application is
// made, as must anything else that makes one for the windows.
void WidenDisplaySocket();

// Has the allocator give large blocks back to the system when they are freed, so that a
// window resized large and back returns to the memory it had. CWinApp::Run calls it first.
void ReturnLargeBlocks();
