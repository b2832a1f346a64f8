#pragma once

// Settles what Qt reads from the environment as it starts; CWinApp::Run calls it before
// creating the application, as must anything else that creates one for the windows.
void PrepareEnvironment();
