// Stands for the board's header as a development package installs it, under the system's
// include/snake/.
#pragma once
