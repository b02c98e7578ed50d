// GoogleTest's headers, precompiled here once for every test target.
