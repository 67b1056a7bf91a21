// A header private to its folder.
#pragma once
